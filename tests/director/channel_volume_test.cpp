// The music's and the effects' volumes under the master volume, through the settings window of
// the real scene: each slider reaches its own sources only, the master volume still reaches both,
// and both are remembered across a restart under their own keys beside "volume".

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/input/key.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/slider.h"
#include "game/config/player_settings.h"
#include "game/director/ge.h"
#include "game/menu/setting_ui.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

class ChannelVolume : public ::testing::Test {
  protected:
    void SetUp() override {
        run.Boot();
        run.Seconds(1.1);  // the menu music has faded in
        ASSERT_NEAR(Music().Volume(), 1.0f, 1e-4);
    }
    engine::AudioSource& Music() { return *GE::I()->musicSource; }
    engine::AudioSource& Story() { return *GE::I()->galMusicSource; }
    // The effect copies sounding now.
    std::vector<engine::AudioSource*> Effects() {
        std::vector<engine::AudioSource*> found;
        for (auto& child : GE::I()->GetObject().Children())
            if (child->Name() == "sfxTemplate" && child->ActiveSelf())
                found.push_back(child->GetComponent<engine::AudioSource>());
        return found;
    }
    // The settings window opened with Escape, one slider moved, the window closed again.
    void Slide(engine::Ref<engine::Slider> SettingUI::*slider, float value) {
        run.D().PressKey(engine::Key::Escape);
        ASSERT_TRUE(SettingUI::I()->IsShown());
        (SettingUI::I()->*slider)->SetValue(value);
        run.D().PressKey(engine::Key::Escape);
        ASSERT_FALSE(SettingUI::I()->IsShown());
    }

    GameRun run;
};

TEST_F(ChannelVolume, NothingStoredPlaysBothAtTheMasterVolume) {
    GE& ge = *GE::I();
    EXPECT_EQ(ge.musicVolume, 1.0f);
    EXPECT_EQ(ge.sfxVolume, 1.0f);
    ge.PlaySFX("click");
    run.Step();
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_NEAR(Effects()[0]->Volume(), 1.0f, 1e-5);
    run.D().PressKey(engine::Key::Escape);
    EXPECT_EQ(SettingUI::I()->m_sliderMusic->Value(), 1.0f);
    EXPECT_EQ(SettingUI::I()->m_sliderSfx->Value(), 1.0f);
}

TEST_F(ChannelVolume, TheMusicSliderReachesTheMusicAndNotTheEffects) {
    GE::I()->PlaySFX("click");
    run.Step();
    ASSERT_EQ(Effects().size(), 1u);
    engine::AudioSource* effect = Effects()[0];
    Slide(&SettingUI::m_sliderMusic, 0.5f);
    EXPECT_NEAR(Music().Volume(), 0.5f, 1e-5);
    EXPECT_NEAR(effect->Volume(), 1.0f, 1e-5) << "an effect already sounding keeps its level";
    Slide(&SettingUI::m_sliderSound, 0.8f);  // the master volume scales the music's
    EXPECT_NEAR(Music().Volume(), 0.4f, 1e-5);
    EXPECT_EQ(run.E().Prefs().GetFloat("volume"), 0.8f) << "the master keeps its key and meaning";
    EXPECT_EQ(run.E().Prefs().GetFloat(player_settings::kMusicVolumeKey), 0.5f);

    // Story music comes in at the music's level too, with the game music silent under it.
    GE::I()->PlayGalMusic(std::string("story"));
    run.Seconds(1.6);
    EXPECT_NEAR(Story().Volume(), 0.4f, 1e-4);
    EXPECT_NEAR(Music().Volume(), 0.0f, 1e-4);
    Slide(&SettingUI::m_sliderMusic, 0.25f);
    EXPECT_NEAR(Story().Volume(), 0.2f, 1e-5);
    EXPECT_NEAR(Music().Volume(), 0.0f, 1e-5);
}

TEST_F(ChannelVolume, TheEffectsSliderReachesTheEffectsAndNotTheMusic) {
    GE::I()->PlaySFX("click");
    run.Step();
    ASSERT_EQ(Effects().size(), 1u);
    engine::AudioSource* sounding = Effects()[0];
    Slide(&SettingUI::m_sliderSfx, 0.3f);
    EXPECT_NEAR(sounding->Volume(), 0.3f, 1e-5) << "an effect sounding now follows at once";
    EXPECT_NEAR(Music().Volume(), 1.0f, 1e-5);
    Slide(&SettingUI::m_sliderSound, 0.5f);
    GE::I()->PlaySFX("click");
    run.Step();
    float newest = -1;
    for (engine::AudioSource* effect : Effects())
        if (effect != sounding) newest = effect->Volume();
    EXPECT_NEAR(newest, 0.15f, 1e-5) << "a new effect plays at master times effects";
    EXPECT_NEAR(Music().Volume(), 0.5f, 1e-5);
}

TEST_F(ChannelVolume, BothAreRememberedAcrossARestart) {
    Slide(&SettingUI::m_sliderMusic, 0.6f);
    Slide(&SettingUI::m_sliderSfx, 0.2f);
    run.Restart();
    run.Boot();
    run.Seconds(1.1);
    EXPECT_NEAR(GE::I()->musicVolume, 0.6f, 1e-5);
    EXPECT_NEAR(GE::I()->sfxVolume, 0.2f, 1e-5);
    EXPECT_NEAR(Music().Volume(), 0.6f, 1e-4) << "the menu music fades in to the music's level";
    GE::I()->PlaySFX("click");
    run.Step();
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_NEAR(Effects()[0]->Volume(), 0.2f, 1e-5);
    run.D().PressKey(engine::Key::Escape);
    EXPECT_NEAR(SettingUI::I()->m_sliderMusic->Value(), 0.6f, 1e-5);
    EXPECT_NEAR(SettingUI::I()->m_sliderSfx->Value(), 0.2f, 1e-5);
}

}  // namespace
}  // namespace lumo::test
