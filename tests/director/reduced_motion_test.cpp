// Less motion: with the setting on (or, when the player never chose, when the device asks for
// it) the fill board stands at once and its fills turn without a pop, the fill character is
// neither punched nor flipped, the rhythm game's combo is not punched and its light flashes at
// most three times a second, and the wipe is a fade of 150 ms each way. Each effect is checked
// against the same run with the setting off, so the test shows the animation that went away.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/config/player_settings.h"
#include "game/fill/fill_game_kavo.h"
#include "tests/fill/fill_scene_fixture.h"
#include "tests/music/music_scene_fixture.h"
#include "tests/support/recording_accessibility.h"

namespace lumo::test {
namespace {

void SetReduceMotion(GameRun& run, bool on) {
    player_settings::SetSwitch(run.E().Prefs(), player_settings::kReduceMotionKey, on);
}

// The fill game, once with the setting off and once on.
class ReducedMotionFill : public FillSceneFixture, public ::testing::WithParamInterface<bool> {
  protected:
    bool Calm() const { return GetParam(); }
    void SetUp() override { SetReduceMotion(run, Calm()); }
};

float CellScale(FillGame& game, int cell) {
    return game.gridList[static_cast<std::size_t>(cell)]->GetObject().LocalScale().x;
}

TEST_P(ReducedMotionFill, TheBoardStandsAtOnceAndFillsTurnWithoutAPop) {
    StartFill({FillLevel(2, 3, "1122")});
    run.Step();
    // Without the setting the cells grow from nothing one after another.
    EXPECT_EQ(CellScale(Game(), 3) == 1.0f, Calm());
    EXPECT_EQ(Game().freezeInput, !Calm());
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(1));
    run.Step(2);
    ASSERT_TRUE(ClickCell(0));
    bool popped = false;
    for (int frame = 0; frame < 60; ++frame) {
        run.Step();
        for (int cell = 0; cell < 4; ++cell)
            popped |= std::fabs(CellScale(Game(), cell) - 1) > 1e-4f;
    }
    EXPECT_EQ(popped, !Calm());
    EXPECT_EQ(FillState()["board"][0], 2) << "the fill itself still happens";
}

TEST_P(ReducedMotionFill, TheCharacterIsNeitherPunchedNorFlipped) {
    StartFill({FillLevel(2, 9, "1122")});
    engine::Object& kavo = *Game().kavoObj;
    const engine::Vec3 standing = kavo.GetComponent<FillGameKavo>()->oriScale;
    bool moved = false;
    auto watch = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            run.Step();
            const engine::Vec3 s = kavo.LocalScale();
            moved |= std::fabs(s.x - standing.x) > 1e-4f || std::fabs(s.y - standing.y) > 1e-4f;
        }
    };
    watch(40);  // the punch as the level loads
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    // Pressed again and again: half the presses flip the character upside down.
    for (int press = 0; press < 8; ++press) {
        ASSERT_TRUE(run.D().Click(std::string_view("FillGameRoot/FillGame/kavo")));
        watch(70);
    }
    EXPECT_EQ(moved, !Calm());
}

INSTANTIATE_TEST_SUITE_P(Setting, ReducedMotionFill, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("LessMotion") : std::string("Usual");
                         });

class ReducedMotionRhythm : public MusicSceneTest, public ::testing::WithParamInterface<bool> {
  protected:
    bool Calm() const { return GetParam(); }
    void SetUp() override { SetReduceMotion(run, Calm()); }
};

TEST_P(ReducedMotionRhythm, TheLightFlashesAtMostThreeTimesASecond) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    engine::SpriteRenderer& light = *Game().lightObject;
    // Ten presses a second for two seconds; a flash starts where the light jumps up.
    std::vector<double> flashes;
    float before = light.GetColor().a;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 6 == 0)
            run.D().KeyDown(engine::Key::Space);
        else if (frame % 6 == 1)
            run.D().KeyUp(engine::Key::Space);
        else
            run.Step();
        const float now = light.GetColor().a;
        if (now > before + 0.05f) flashes.push_back(run.E().GetTime().time);
        before = now;
    }
    int busiestSecond = 0;
    for (std::size_t k = 0; k < flashes.size(); ++k) {
        int within = 0;
        for (std::size_t j = k; j < flashes.size() && flashes[j] - flashes[k] < 1.0 - 1e-6; ++j)
            ++within;
        busiestSecond = std::max(busiestSecond, within);
    }
    if (Calm())
        EXPECT_LE(busiestSecond, 3);
    else
        EXPECT_GE(busiestSecond, 9) << "every press flashes";
    EXPECT_GE(flashes.size(), 4u) << "the light still answers the presses";
}

TEST_P(ReducedMotionRhythm, TheComboCountIsNotPunched) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    MusicGameUI& ui = *MusicGameUI::I();
    ui.SetCombo(5);
    engine::Object& combo = ui.m_lblCombo->GetObject();
    bool grew = false;
    for (int frame = 0; frame < 30; ++frame) {
        run.Step();
        grew |= std::fabs(combo.LocalScale().x - 1) > 1e-4f;
    }
    EXPECT_EQ(grew, !Calm());
    EXPECT_EQ(ui.m_lblCombo->Text(), "5");
}

INSTANTIATE_TEST_SUITE_P(Setting, ReducedMotionRhythm, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("LessMotion") : std::string("Usual");
                         });

// The wipe under less motion: the panel never sweeps; it covers the whole screen, fades in over
// 0.15 s to be opaque at the second the sweep would have covered the screen, fades out over 0.15 s
// and is gone.
TEST(ReducedMotionWipe, TheWipeIsAShortFade) {
    GameRun run;
    run.Boot();
    SetReduceMotion(run, true);
    GE& ge = *GE::I();
    ge.PlayFadeInOut();
    engine::RectTransform& panel = *ge.m_rectFade;
    engine::UiImage& cover = *panel.GetObject().GetComponent<engine::UiImage>();
    const double start = run.E().GetTime().time;
    double firstSeen = -1, opaqueAt = -1, lastSeen = -1;
    bool swept = false;
    while (run.E().GetTime().time - start < 1.6) {
        run.Step();
        const double t = run.E().GetTime().time - start;
        const engine::Rect r = panel.LayoutRect();
        const float alpha = cover.GetColor().a;
        if (alpha > 0.01f && r.w > 0) {
            swept |= r.w < 1279;
            if (firstSeen < 0) firstSeen = t;
            lastSeen = t;
        }
        if (opaqueAt < 0 && alpha > 0.999f && r.w >= 1279) opaqueAt = t;
    }
    EXPECT_FALSE(swept) << "the panel covers the whole screen whenever it shows";
    EXPECT_NEAR(opaqueAt, 1.0, 1.5 / 60) << "covered when the sweep would have covered";
    EXPECT_LE(opaqueAt - firstSeen, 0.15 + 1e-6) << "fading in takes at most 150 ms";
    EXPECT_LE(lastSeen - opaqueAt, 0.15 + 1e-6) << "fading out takes at most 150 ms";
    EXPECT_NEAR(panel.Size().x, 0.0f, 1e-3) << "and then it is out of the way";
    EXPECT_EQ(cover.GetColor().a, 1.0f) << "opaque again for a sweep";
}

TEST(ReducedMotionDefault, TheDevicesRequestCountsUntilThePlayerChooses) {
    GameRun run;
    RecordingAccessibility device;
    EXPECT_FALSE(player_settings::ReduceMotion(run.E())) << "no device, no request";
    run.E().AttachAccessibility(&device);
    EXPECT_FALSE(player_settings::ReduceMotion(run.E()));
    device.reducedMotion = true;
    EXPECT_TRUE(player_settings::ReduceMotion(run.E()));
    SetReduceMotion(run, false);
    EXPECT_FALSE(player_settings::ReduceMotion(run.E())) << "the player's own choice wins";
    device.reducedMotion = false;
    SetReduceMotion(run, true);
    EXPECT_TRUE(player_settings::ReduceMotion(run.E()));
    run.E().AttachAccessibility(nullptr);
}

}  // namespace
}  // namespace lumo::test
