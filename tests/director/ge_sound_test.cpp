// The director's two music channels, its one-shot sounds and its wipe, through the game scene.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/rect_transform.h"
#include "game/config/res_utils.h"
#include "game/director/game_state.h"
#include "game/director/ge.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

// Boots the game scene, takes the director from it and checks what its calls do to volumes, clips,
// sound copies and the wipe panel as the run's clock is stepped. The fixture waits until the menu
// music is at full volume, so the tests measure fades down from 1.0. The tests then call the
// director, advance the clock and read its state back, with the waits in a test adding up from the
// call they follow.
class GESound : public ::testing::Test {
  protected:
    void SetUp() override {
        run.Boot();
        ge = GE::I();
        ASSERT_NE(ge, nullptr);
        run.D().WaitSeconds(1.1);  // the menu music has faded in
        ASSERT_NEAR(Music().Volume(), 1.0f, 1e-4);
    }
    engine::AudioSource& Music() { return *ge->musicSource; }
    engine::AudioSource& Story() { return *ge->galMusicSource; }
    // Copies keep the template's name, so they are found by it among the director's children; an
    // inactive child of that name is not counted.
    int SoundCopies() {
        int n = 0;
        for (auto& child : ge->GetObject().Children())
            if (child->Name() == "sfxTemplate" && child->ActiveSelf()) ++n;
        return n;
    }

    GameRun run;
    GE* ge = nullptr;
};

TEST_F(GESound, StoryMusicIsFullAfterOneAndAHalfSecondsWithTheGameMusicSilentUnderIt) {
    ge->PlayGalMusic(std::string("story"));
    run.D().WaitSeconds(0.5);
    EXPECT_GT(Music().Volume(), 0.05f) << "the game music fades out over 1 s";
    EXPECT_LT(Music().Volume(), 0.5f);
    // Now 1.05 s after the call: the game music's 1 s fade is over, while the story music has
    // started but is still rising.
    run.D().WaitSeconds(0.55);
    EXPECT_TRUE(Story().IsPlaying());
    EXPECT_LT(Story().Volume(), 0.9f);
    // At 1.55 s both fades have ended.
    run.D().WaitSeconds(0.5);
    EXPECT_NEAR(Story().Volume(), 1.0f, 1e-4);
    EXPECT_NEAR(Music().Volume(), 0.0f, 1e-4);
    EXPECT_TRUE(Story().Loop());
    EXPECT_TRUE(Music().IsPlaying()) << "held silent, not stopped";
}

TEST_F(GESound, StoppingTheStoryMusicBringsTheGameMusicBack) {
    ge->PlayGalMusic(std::string("story"));
    run.D().WaitSeconds(1.6);
    ge->StopGalMusic();
    run.D().WaitSeconds(0.6);
    EXPECT_FALSE(Story().IsPlaying());
    run.D().WaitSeconds(0.5);
    EXPECT_NEAR(Music().Volume(), 1.0f, 1e-4);
}

TEST_F(GESound, GameMusicStartedUnderStoryMusicStaysSilentAndTheSameClipIsLeftAlone) {
    ge->PlayGalMusic(std::string("story"));
    run.D().WaitSeconds(1.6);
    ge->PlayGameMusic(std::string("ending"), true);
    // Longer than a 1 s fade, so a new clip fading in despite the story music would be heard by
    // now.
    run.D().WaitSeconds(1.2);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_NEAR(Music().Volume(), 0.0f, 1e-4);
    // No frame is stepped before the checks, so the new volume must reach the story music within
    // the call itself.
    ge->SetVolume(0.8f);
    EXPECT_NEAR(Music().Volume(), 0.0f, 1e-4) << "still silent under the story music";
    EXPECT_NEAR(Story().Volume(), 0.8f, 1e-4);
    // Asking for the clip it already plays changes nothing.
    auto clip = Music().Clip();
    ge->PlayGameMusic(clip, true);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip(), clip);
}

TEST_F(GESound, AnUnknownMusicNameSilencesTheGameMusic) {
    ge->PlayGameMusic(std::string("no_such_music"), true);
    EXPECT_FALSE(Music().Clip());
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(GESound, EffectsPlayOnCopiesThatGoAfterTheirClip) {
    ge->PlaySFX("click");
    ge->PlaySFX("click");
    run.D().Step();
    EXPECT_EQ(SoundCopies(), 2);
    ge->PlaySFX("no_such_sound");
    run.D().Step();
    EXPECT_EQ(SoundCopies(), 2);
    // The extra 0.05 s lets the copies be removed after the clip's last sample.
    run.D().WaitSeconds(ResUtils::LoadSFX("click")->Length() + 0.05);
    EXPECT_EQ(SoundCopies(), 0);
}

TEST_F(GESound, TheWipeCoversAfterOneSecondAndUncoversByOneAndAHalfOnTheGameClock) {
    ge->PlayFadeInOut();
    engine::RectTransform& panel = *ge->m_rectFade;
    const double start = run.E().GetTime().time;
    EXPECT_EQ(panel.AnchorMin().x, 1.0f) << "it comes in from the right edge";
    EXPECT_NEAR(panel.Size().x, 0.0f, 1e-3);
    // Stays at -1 if the panel never covers the screen, which then fails the check against 1.0.
    double coveredAt = -1;
    bool leftEdgeWhileCovered = false;
    // Runs past 1.5 s so that the size read after the loop is that of the withdrawn panel.
    while (run.E().GetTime().time - start < 1.6) {
        run.D().Step();
        const engine::Rect r = panel.LayoutRect();
        if (coveredAt < 0 && r.w >= 1279 && r.x <= 1 && r.h >= 719) {
            coveredAt = run.E().GetTime().time - start;
            // The anchor is read one frame after covering, when the panel must have changed edges
            // without uncovering the left side.
            run.D().Step();
            leftEdgeWhileCovered = panel.AnchorMin().x == 0.0f && panel.LayoutRect().x <= 1;
        }
    }
    // The tolerance is two and a half frames at 60 a second, about 0.04 s.
    EXPECT_NEAR(coveredAt, 1.0, 2.5 / 60) << "fully covered one second after the call";
    EXPECT_TRUE(leftEdgeWhileCovered) << "then it hangs from the left edge";
    EXPECT_NEAR(panel.Size().x, 0.0f, 1e-3) << "and has withdrawn by 1.5 s";
}

}  // namespace
}  // namespace lumo::test
