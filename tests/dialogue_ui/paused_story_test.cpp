// The story windows while the game is paused or covered: no input reaches a dialogue behind the
// settings window, and the bubbles' waits stand still under the help page as under a dialogue.

#include <functional>
#include <string>

#include "engine/input/key.h"
#include "game/dialogue/history_item.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

// One kind of input given while the settings window is open over a dialogue.
struct PausedInput {
    const char* name;
    std::function<void(GameRun&)> give;
};

void PrintTo(const PausedInput& c, std::ostream* os) {
    *os << c.name;
}

class InputUnderTheSettings : public StoryTest,
                              public ::testing::WithParamInterface<PausedInput> {};

TEST_P(InputUnderTheSettings, NeitherAdvancesNorChangesTheDialogue) {
    Script("say 第一行\nsay 第二行\nsay 第三行");
    GE::I()->PlayDialogue("test_dialogue");
    ASSERT_TRUE(dialogue().IsShown());
    run->D().WaitSeconds(0.5);  // the first line is typed out
    const int index = dialogue().index;
    const std::size_t lines = HistoryRecord::items.size();
    run->D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingUI::I()->IsShown());

    GetParam().give(*run);

    EXPECT_EQ(dialogue().index, index) << "the dialogue advanced behind the paused game";
    EXPECT_EQ(HistoryRecord::items.size(), lines) << "history lines were added";
    EXPECT_TRUE(PanelShown()) << "the panel was hidden behind the settings";
    // Once the settings are closed the same input works again.
    run->D().PressKey(engine::Key::Escape);
    ASSERT_FALSE(SettingUI::I()->IsShown());
    run->D().PressKey(engine::Key::Space);
    EXPECT_GT(dialogue().index, index);
}

INSTANTIATE_TEST_SUITE_P(
    Paused, InputUnderTheSettings,
    ::testing::Values(PausedInput{"CtrlHeld",
                                  [](GameRun& run) {
                                      run.D().KeyDown(engine::Key::LeftCtrl);
                                      run.D().WaitSeconds(1);
                                      run.D().KeyUp(engine::Key::LeftCtrl);
                                  }},
                      PausedInput{
                          "RightClickOnTheSettings",
                          [](GameRun& run) {
                              run.D().Click(engine::Vec2{640, 360}, engine::MouseButton::Right);
                          }},
                      PausedInput{"SpaceAndEnter",
                                  [](GameRun& run) {
                                      run.D().PressKey(engine::Key::Space);
                                      run.D().PressKey(engine::Key::Enter);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class BubblesUnderTheHelpPage : public StoryTest {};

TEST_F(BubblesUnderTheHelpPage, TheScriptsWaitStandsStillWhileThePageIsShown) {
    TutorialUI::I()->ShowFillGame();
    bubble().StartBubble(BubbleScript("bubble kavo 卡沃 一\nwait 1\nbubble kavo 卡沃 二"));
    ASSERT_EQ(bubble().bubbles, 1);
    run->D().WaitSeconds(2);
    EXPECT_EQ(bubble().bubbles, 1) << "the bubbles talked on behind the help page";
    run->Click("TutorialUI/root/bg/m_btnClose");
    ASSERT_FALSE(TutorialUI::I()->IsShown());
    run->D().WaitSeconds(1.05);
    EXPECT_EQ(bubble().bubbles, 2) << "the wait goes on once the page is closed";
}

}  // namespace
}  // namespace lumo::test
