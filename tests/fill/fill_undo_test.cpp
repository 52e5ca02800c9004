// Undo and redo in the fill game through the real scene: fills and a restart taken back and made
// again by keys and buttons, redo ending at a new fill, and a step bought through the retry
// question that undo never takes back.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/fill/fill_game_ui.h"
#include "game/menu/confirm_ui.h"
#include "tests/fill/fill_scene_fixture.h"

namespace lumo::test {
namespace {

struct FillUndoTest : FillSceneFixture {
    // The first `n` cells as dumped, and checks that the cells show the same colours.
    std::vector<int> Board(std::size_t n) {
        std::vector<int> board = FillState()["board"].get<std::vector<int>>();
        board.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            FillGameGrid& cell = *Game().gridList[k];
            EXPECT_EQ(cell.typeIndex, board[k]) << "cell " << k;
            EXPECT_EQ(cell.vaildSprite->GetColor(), Game().GetColor(board[k])) << "cell " << k;
        }
        return board;
    }
    int Steps() { return FillState()["remainStep"]; }
    void Fill(int palettePosition, int cell) {
        ASSERT_TRUE(Pick(palettePosition));
        ASSERT_TRUE(ClickCell(cell));
        ASSERT_TRUE(WaitForBoard());
    }
    void ShiftZ() {
        run.D().KeyDown(engine::Key::LeftShift);
        run.D().PressKey(engine::Key::Z);
        run.D().KeyUp(engine::Key::LeftShift);
    }
    void Button(const char* name) {
        ASSERT_TRUE(run.D().Click(std::string_view(std::string("FillGameUI/root/") + name)));
    }
};

TEST_F(FillUndoTest, FillsAndARestartAreTakenBackAndMadeAgain) {
    // Cells 1 2 3 1 2, the rest holes; the palette is 1, 2, 3 at positions 0, 1, 2.
    StartFill({FillLevel(1, 5, "12312")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    const std::vector<int> start{1, 2, 3, 1, 2};
    const std::vector<int> first{2, 2, 3, 1, 2};
    const std::vector<int> second{3, 3, 3, 1, 2};
    Fill(1, 0);
    Fill(2, 0);
    ASSERT_EQ(Board(5), second);
    ASSERT_EQ(Steps(), 3);

    run.D().PressKey(engine::Key::Z);
    EXPECT_EQ(Board(5), first);
    EXPECT_EQ(Steps(), 4);  // the step comes back
    run.D().PressKey(engine::Key::Y);
    EXPECT_EQ(Board(5), second);
    EXPECT_EQ(Steps(), 3);
    run.D().PressKey(engine::Key::Backspace);
    EXPECT_EQ(Board(5), first);
    ShiftZ();
    EXPECT_EQ(Board(5), second);

    // The restart is a move of its own: one undo brings back the board it left.
    Button("buttons/m_btnRestart");
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Board(5), start);
    EXPECT_EQ(Steps(), 5);
    Button("history/m_btnUndo");
    EXPECT_EQ(Board(5), second);
    EXPECT_EQ(Steps(), 3);
    Button("history/m_btnRedo");
    EXPECT_EQ(Board(5), start);
    EXPECT_EQ(Steps(), 5);
    Button("history/m_btnUndo");
    for (int k = 0; k < 3; ++k) run.D().PressKey(engine::Key::Z);  // the third finds nothing
    EXPECT_EQ(Board(5), start);
    EXPECT_EQ(Steps(), 5);
    EXPECT_EQ(FillState()["undoDepth"], 0);
    EXPECT_EQ(FillState()["redoDepth"], 3);

    // A new fill ends what redo could make again.
    run.D().PressKey(engine::Key::Y);
    ASSERT_EQ(Board(5), first);
    Fill(2, 4);
    EXPECT_EQ(Board(5), (std::vector<int>{2, 2, 3, 1, 3}));
    EXPECT_EQ(FillState()["redoDepth"], 0);
    run.D().PressKey(engine::Key::Y);
    EXPECT_EQ(Board(5), (std::vector<int>{2, 2, 3, 1, 3}));
    EXPECT_EQ(Steps(), 3);
}

TEST_F(FillUndoTest, KeysWaitForTheSpreadAndANewLevelStartsAFreshHistory) {
    StartFill({FillLevel(2, 3, "12"), FillLevel(1, 3, "12")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(ClickCell(0));
    run.Step();
    // Keys do nothing while the fill spreads.
    run.D().PressKey(engine::Key::Z);
    EXPECT_EQ(FillState()["undoDepth"], 1);
    ASSERT_TRUE(run.StepUntil([this] { return Game().gamePause; }));
    run.FinishDialogue();
    ASSERT_TRUE(run.StepUntil([this] { return Game().classIndex == 1; }));
    EXPECT_EQ(FillState()["undoDepth"], 0);  // a new level, a new history
}

TEST_F(FillUndoTest, AStepBoughtThroughTheRetryQuestionIsNotTakenBack) {
    // One step, and no single fill finishes 1 2 1 3.
    StartFill({FillLevel(1, 1, "1213")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(ClickCell(1));  // colour 1 onto the 2: lost
    ASSERT_TRUE(
        run.StepUntil([] { return ConfirmUI::I()->IsShown(); }, 10) ||
        (run.FinishDialogue() && run.StepUntil([] { return ConfirmUI::I()->IsShown(); }, 10)));
    ASSERT_TRUE(run.D().Click(std::string_view("ConfirmUI/root/bg/bg2/buttons/m_btnSubmit")));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(FillState()["undoDepth"], 0);
    run.D().PressKey(engine::Key::Z);
    EXPECT_EQ(Steps(), 2);
    Fill(0, 1);
    EXPECT_EQ(Steps(), 1);
    run.D().PressKey(engine::Key::Z);
    run.D().PressKey(engine::Key::Z);
    EXPECT_EQ(Steps(), 2);  // back to the start of the bought attempt, not before it
    EXPECT_EQ(Board(4), (std::vector<int>{1, 2, 1, 3}));
}

}  // namespace
}  // namespace lumo::test
