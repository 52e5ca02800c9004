// Redo in the box game through the real scene: moves taken back are made again by Y, Shift+Z and
// the button, pushes included, until a new move ends them, and never after a win.

#include <gtest/gtest.h>

#include <string>

#include "game/box/box_puz_game_ui.h"
#include "tests/box/box_scene_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;

// p . b . g      a walk, then pushes; the box lands on the goal on the third move
// . . . . .
const std::string kCorridor = BoxLevelText({"p1b1g", "11111"}, 3);

using BoxRedoTest = BoxSceneTest;

TEST_F(BoxRedoTest, MovesTakenBackAreMadeAgainUntilANewMove) {
    StartBox({kCorridor, kCorridor});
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

}  // namespace
}  // namespace lumo::test
