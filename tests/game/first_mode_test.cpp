// A chosen first mode (--first-mode) is where a run begins, not where it returns: after the
// ending, or the settings window's way back, the scene is built again and comes up in the menu,
// as it does in a run begun in the menu.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/input/key.h"
#include "engine/scene/ref.h"
#include "game/director/ge.h"
#include "game/menu/menu_ui.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

struct ReloadCase {
    std::string name;
    SceneOptions options;
    std::string fixture;
    // Plays from the first mode until the scene is being built again.
    std::function<void(GameRun&)> leave;
};
void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

void BackThroughTheSettings(GameRun& run) {
    run.D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingUI::I()->IsShown());
    run.Click("SettingUI/root/bg/content/m_btnMainUI");
}

// Cheat keys skip the dialogues (F5) and end the beat phases (F1); the tutorial is closed.
void PlayThroughTheRhythmGame(GameRun& run) {
    engine::Ref<GE> first = GE::I();
    for (int i = 0; i < 600 && first; ++i) {
        if (GameRun::DialogueShown()) {
            run.D().PressKey(engine::Key::F5);
        } else if (TutorialUI::I() && TutorialUI::I()->IsShown()) {
            run.Click("TutorialUI/root/bg/m_btnClose");
        } else if (first->gameState == GameState::Music) {
            run.D().PressKey(engine::Key::F1);
        }
        run.Step(5);
    }
}

class FirstMode : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(FirstMode, OnlyTheFirstBuildEntersIt) {
    const ReloadCase& c = GetParam();
    GameRun run(c.options, GameFixture(c.fixture));
    run.Boot();
    engine::Ref<GE> first = GE::I();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameState, c.options.firstMode);
    c.leave(run);
    ASSERT_TRUE(run.StepUntil([&] { return !first; }, 30)) << "the scene was never built again";
    run.Seconds(2);
    GE* second = GE::I();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameState, GameState::Menu);
    EXPECT_TRUE(MenuUI::I() && MenuUI::I()->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Reloads, FirstMode,
                         testing::Values(ReloadCase{"the ending, begun at the ending",
                                                    {.firstMode = GameState::GameFinish},
                                                    "game",
                                                    [](GameRun&) {}},
                                         ReloadCase{"the ending, after the rhythm game",
                                                    {.firstMode = GameState::Music, .cheat = true},
                                                    "music",
                                                    PlayThroughTheRhythmGame},
                                         ReloadCase{
                                             "the settings window's way back, from the fill game",
                                             {.firstMode = GameState::FillGame},
                                             "game",
                                             BackThroughTheSettings}),
                         ByCaseName{});

}  // namespace
}  // namespace lumo::test
