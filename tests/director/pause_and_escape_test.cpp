// Escape and pausing through the real scene: no settings where they cannot be seen or answered,
// a pause that holds the screen wipe together with the dialogue it covers, and music fades that
// end at the volume in force.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input/key.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/config/dialogue_config.h"
#include "game/config/loaded_assets.h"
#include "game/config/texture_config.h"
#include "game/dialogue/dialogue_data.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/director/ge.h"
#include "game/menu/setting_ui.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

bool SettingsShown() {
    return SettingUI::I() && SettingUI::I()->IsShown();
}

// How the loading overlay comes up: at the start, after the settings' way back to the menu, and
// after the ending has run.
struct OverlayCase {
    const char* name;
    GameState firstMode;
    std::function<void(GameRun&)> bringOverlayUp;
};

void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeUnderTheLoadingOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(EscapeUnderTheLoadingOverlay, OpensNoSettingsAndTheMenuComesAndAnswers) {
    const OverlayCase& c = GetParam();
    GameRun run(SceneOptions{.firstMode = c.firstMode});
    c.bringOverlayUp(run);
    ASSERT_TRUE(run.Active("LoadingCanvas"));
    run.D().Frames(10);
    run.D().PressKey(engine::Key::Escape);
    EXPECT_FALSE(SettingsShown()) << "the settings would open under the overlay";
    ASSERT_TRUE(run.StepUntil([&] { return !run.Active("LoadingCanvas"); }, 3))
        << "the overlay never went: the game looks hung";
    ASSERT_TRUE(run.Active("MenuUI"));
    run.Click("MenuUI/root/menus/m_btnStart");
    EXPECT_TRUE(DialogueUI::I()->IsShown()) << "the menu answers its start button";
}

INSTANTIATE_TEST_SUITE_P(
    Pause, EscapeUnderTheLoadingOverlay,
    ::testing::Values(OverlayCase{"AtTheStart", GameState::Menu, [](GameRun&) {}},
                      OverlayCase{"AfterBackToTheMenu", GameState::Menu,
                                  [](GameRun& run) {
                                      run.Boot();
                                      run.D().PressKey(engine::Key::Escape);
                                      ASSERT_TRUE(SettingsShown());
                                      run.Click("SettingUI/root/bg/content/m_btnMainUI");
                                      run.D().Step();
                                  }},
                      OverlayCase{"AfterTheEnding", GameState::Menu,
                                  [](GameRun& run) {
                                      run.Boot();
                                      GE::I()->StartScene(
                                          GameState::GameFinish);  // the chapter button's call
                                      ASSERT_TRUE(run.StepUntil(
                                          [&] { return run.Active("LoadingCanvas"); }, 8));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialogue's fade: the wipe covers the screen, the background changes under it, the wipe
// uncovers. Paused in the middle, it must not uncover the old background and change it in view.
class PauseDuringTheWipe : public ::testing::Test {
  protected:
    void SetUp() override {
        run.Boot();
        for (const char* name : {"first", "second"}) {
            auto picture = std::make_shared<LoadedImage>();
            picture->name = name;
            picture->image.w = picture->image.h = 4;
            picture->image.rgba.assign(64, 255);
            TextureConfig::bgs[name] = picture;
        }
        auto script = std::make_shared<DialogueData>();
        script->Load("bg first\nsay 一\nfade\nbg second\nsay 二\n");
        DialogueConfig::dialogues["wipe"] = script;
    }
    bool Covered() {
        const engine::Rect r = GE::I()->m_rectFade->LayoutRect();
        return r.x <= 1 && r.w >= 1279 && r.h >= 719;
    }
    GameRun run;
};

TEST_F(PauseDuringTheWipe, TheBackgroundChangesOnlyUnderTheCover) {
    ASSERT_TRUE(GE::I()->PlayDialogue("wipe"));
    DialogueUI& dialogue = *DialogueUI::I();
    run.D().WaitSeconds(0.5);
    run.D().Click({640, 300});  // the fade starts
    run.D().WaitSeconds(0.4);
    const engine::TexturePtr before = dialogue.m_imgBG->Picture();
    run.D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingsShown());
    run.D().WaitSeconds(2);
    run.D().PressKey(engine::Key::Escape);
    ASSERT_FALSE(SettingsShown());
    bool changed = false;
    for (int frame = 0; frame < 120 && !changed; ++frame) {
        run.D().Step();
        if (dialogue.m_imgBG->Picture() != before) {
            changed = true;
            EXPECT_TRUE(Covered()) << "the background changed in plain view";
        }
    }
    EXPECT_TRUE(changed);
}

// A fade up to the master volume, and the volume changed on the slider while it runs.
struct FadeCase {
    const char* name;
    std::function<engine::AudioSource&(GameRun&)> startFade;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeDuringAFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(VolumeDuringAFade, TheFadeEndsAtTheVolumeNowInForce) {
    GameRun run;
    run.Boot();
    engine::AudioSource& source = GetParam().startFade(run);
    run.D().WaitSeconds(0.3);
    ASSERT_LT(source.Volume(), 0.95f) << "the fade is still running";
    run.D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingsShown());
    SettingUI::I()->m_sliderSound->SetValue(0.25f);
    run.D().PressKey(engine::Key::Escape);
    run.D().WaitSeconds(2);
    EXPECT_NEAR(GE::I()->volume, 0.25f, 1e-5);
    EXPECT_NEAR(source.Volume(), 0.25f, 1e-4) << "the slider shows a quarter";
}

INSTANTIATE_TEST_SUITE_P(Pause, VolumeDuringAFade,
                         ::testing::Values(
                             // The menu music fades in as the menu comes.
                             FadeCase{"GameMusic",
                                      [](GameRun&) -> engine::AudioSource& {
                                          GE& ge = *GE::I();
                                          ge.ClearGameMusic();
                                          ge.PlayGameMusic(std::string("menu"), true);
                                          return *ge.musicSource;
                                      }},
                             // A dialogue's story music fades in after the game music has dipped.
                             FadeCase{"StoryMusic",
                                      [](GameRun& run) -> engine::AudioSource& {
                                          GE& ge = *GE::I();
                                          ge.PlayGalMusic(std::string("story"));
                                          run.D().WaitSeconds(0.5);
                                          return *ge.galMusicSource;
                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
