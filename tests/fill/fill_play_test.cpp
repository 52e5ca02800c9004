// The story from the menu through the fill game to the box game's start, played through the
// real input path: menu button, dialogue clicks, tutorial button, palette buttons and board
// cells clicked at their screen positions.

#include <gtest/gtest.h>

#include "game/config/unlock_records.h"
#include "game/menu/confirm_ui.h"
#include "game/menu/menu_ui.h"
#include "game/menu/tutorial_ui.h"
#include "tests/fill/fill_scene_fixture.h"

namespace lumo::test {
namespace {

using FillPlayThrough = FillSceneFixture;

TEST_F(FillPlayThrough, MenuToBoxGameThroughTwoLevelsWithOneRetry) {
    ASSERT_TRUE(run.StepUntil([] { return MenuUI::I() && MenuUI::I()->IsShown(); }, 30));
    run.Step(30);
    ASSERT_TRUE(run.D().Click(std::string_view("MenuUI/root/menus/m_btnStart")));

    // The fill game's start dialogue, then its tutorial page.
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 30));
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return TutorialUI::I() && TutorialUI::I()->IsShown(); }, 30));
    ASSERT_TRUE(run.D().Click(std::string_view("TutorialUI/root/bg/m_btnClose")));

    // Level 1 plays its start dialogue over the appearing board.
    ASSERT_TRUE(run.StepUntil([this] { return !Game().gridList.empty(); }, 5));
    EXPECT_EQ(FillState()["classIndex"], 0);
    EXPECT_EQ(FillState()["remainStep"], 1);
    EXPECT_TRUE(run.DialogueShown());
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(WaitForBoard());

    // Pick colour 2 (the second button) and fill cell 0 with it: the level is won.
    EXPECT_EQ(FillState()["selectedColorIndex"], 1);
    ASSERT_TRUE(Pick(1));
    run.Step();
    EXPECT_EQ(FillState()["selectedColorIndex"], 2);
    ASSERT_TRUE(ClickCell(0));
    run.Step();
    EXPECT_EQ(FillState()["remainStep"], 0);
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 3));  // the win dialogue
    EXPECT_EQ(FillState()["board"][0], 2);
    EXPECT_TRUE(FillState()["gamePause"].get<bool>());
    ASSERT_TRUE(run.FinishDialogue());

    // Level 2, a new index: its start dialogue plays too.
    ASSERT_TRUE(run.StepUntil([this] { return FillState()["classIndex"] == 1; }, 3));
    EXPECT_TRUE(run.DialogueShown());
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(WaitForBoard());

    // One step is not enough for 1 2 3 to become all 3: lose once.
    ASSERT_TRUE(Pick(2));
    ASSERT_TRUE(ClickCell(0));
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 3));  // the lose dialogue
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return ConfirmUI::I() && ConfirmUI::I()->IsShown(); }, 3));
    EXPECT_EQ(ConfirmUI::I()->m_lblContent->Text(),
              "看上去好像出了点问题…？\n需要累计加一步数吗？");
    EXPECT_TRUE(FillState()["gamePause"].get<bool>());
    ASSERT_TRUE(run.D().Click(std::string_view("ConfirmUI/root/bg/bg2/buttons/m_btnSubmit")));
    run.Step();

    // The retry: one step more, the board as loaded, and no start dialogue this time.
    EXPECT_EQ(FillState()["loseCount"], 1);
    EXPECT_EQ(FillState()["remainStep"], 2);
    EXPECT_EQ(FillState()["board"][0], 1);
    EXPECT_FALSE(run.DialogueShown());
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(2));
    ASSERT_TRUE(ClickCell(0));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(FillState()["remainStep"], 1);
    ASSERT_TRUE(ClickCell(1));
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 3));  // the win dialogue
    EXPECT_EQ(FillState()["loseCount"], 0);
    ASSERT_TRUE(run.FinishDialogue());

    // After the last level: the fill game's end dialogue, then the box game's start.
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 3));
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return GE::I()->gameState == GameState::BoxPuz; }, 3));
    EXPECT_TRUE(SaveConfig::IsUnlocked("box_puz"));
    EXPECT_FALSE(run.S().Find("FillGameRoot")->ActiveSelf());
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 3));  // the box game's start
    ASSERT_TRUE(run.FinishDialogue());
    EXPECT_TRUE(run.StepUntil([] { return TutorialUI::I()->IsShown(); }, 3));
}

}  // namespace
}  // namespace lumo::test
