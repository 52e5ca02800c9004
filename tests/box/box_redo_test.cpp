// Redo in the box game through the real scene: moves taken back are made again by Y, Shift+Z and
// the button, pushes included, until a new move ends them, and never after a win. A restart is
// one of the moves: undo brings back the board it left, redo restarts again.

#include <gtest/gtest.h>

#include <string>

#include "game/box/box_puz_game_ui.h"
#include "tests/box/box_scene_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;

using BoxRedoTest = BoxSceneTest;

TEST_F(BoxRedoTest, MovesTakenBackAreMadeAgainUntilANewMove) {
    StartBox({kBoxCorridor, kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(Press(Key::Right));  // the box to (3, 0)
    ASSERT_TRUE(Press(Key::Z));
    ASSERT_TRUE(Press(Key::Z));
    EXPECT_EQ(BoxState()["player"], CellAt(0, 0));
    EXPECT_EQ(BoxState()["redoDepth"], 2);
    ASSERT_TRUE(Press(Key::Y));
    EXPECT_EQ(BoxState()["step"], 1);
    EXPECT_EQ(BoxState()["player"], CellAt(1, 0));

    // Shift+Z: the push again.
    run.D().KeyDown(Key::LeftShift);
    run.D().PressKey(Key::Z);
    run.D().KeyUp(Key::LeftShift);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["step"], 2);
    EXPECT_EQ(BoxState()["player"], CellAt(2, 0));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 0)}));
    EXPECT_FALSE(BoxPuzGameUI::I()->m_btnRedo->Interactable());

    // Back one, then the button makes it again.
    ASSERT_TRUE(Press(Key::Backspace));
    EXPECT_TRUE(BoxPuzGameUI::I()->m_btnRedo->Interactable());
    run.Click(std::string(kBoxButtons) + "m_btnRedo");
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 0)}));

    // A new move ends what could be made again.
    ASSERT_TRUE(Press(Key::Z));
    ASSERT_TRUE(Press(Key::Down));
    EXPECT_EQ(BoxState()["redoDepth"], 0);
    ASSERT_TRUE(Press(Key::Y));
    EXPECT_EQ(BoxState()["player"], CellAt(1, 1));
    EXPECT_EQ(BoxState()["step"], 2);

    // After a win nothing is made again.
    ASSERT_TRUE(Press(Key::Z));
    ASSERT_TRUE(Press(Key::Z));
    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(BoxState()["gameEnd"].get<bool>());
    EXPECT_FALSE(Game().Redo());
}

TEST_F(BoxRedoTest, ARestartIsTakenBackAndMadeAgain) {
    StartBox({kBoxCorridor, kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    const std::string restart = std::string(kBoxButtons) + "m_btnRestart";
    // At the start a restart changes nothing and is no move.
    run.Click(restart);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["undoDepth"], 0);

    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(Press(Key::Right));  // the box to (3, 0)
    ASSERT_TRUE(Press(Key::Down));
    run.Click(restart);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["step"], 0);
    EXPECT_EQ(BoxState()["player"], CellAt(0, 0));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(2, 0)}));
    EXPECT_EQ(BoxState()["undoDepth"], 4);

    // One undo brings back the board and the steps the restart left, box included.
    ASSERT_TRUE(Press(Key::Z));
    EXPECT_EQ(BoxState()["step"], 3);
    EXPECT_EQ(BoxState()["player"], CellAt(2, 1));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 0)}));
    const engine::Vec3 shown = Game().boxList[0]->GetObject().LocalPosition();
    const engine::Vec2 expected = Game().GetGridPos(3, 0);
    EXPECT_FLOAT_EQ(shown.x, expected.x);
    EXPECT_FLOAT_EQ(shown.y, expected.y);
    // Further undos go on through the moves before it.
    ASSERT_TRUE(Press(Key::Z));
    EXPECT_EQ(BoxState()["player"], CellAt(2, 0));
    EXPECT_EQ(BoxState()["step"], 2);

    // Redo makes the move and then the restart again.
    ASSERT_TRUE(Press(Key::Y));
    ASSERT_TRUE(Press(Key::Y));
    EXPECT_EQ(BoxState()["step"], 0);
    EXPECT_EQ(BoxState()["player"], CellAt(0, 0));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(2, 0)}));
    EXPECT_EQ(BoxState()["redoDepth"], 0);

    // A move after undoing the restart ends it for good.
    ASSERT_TRUE(Press(Key::Z));
    ASSERT_TRUE(Press(Key::Left));
    EXPECT_EQ(BoxState()["redoDepth"], 0);
    EXPECT_EQ(BoxState()["step"], 4);
    EXPECT_FALSE(Game().Redo());
}

}  // namespace
}  // namespace lumo::test
