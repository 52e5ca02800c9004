// The box game's hint when it shows no step: a level that can no longer be won says so, a search
// that runs out of its bound says so, neither counts as a hint used, and the board plays on. A
// hint goes with the move, undo or restart after it; a restart keeps the count.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/box/box_puz_game_ui.h"
#include "tests/box/box_scene_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;

struct BoxHintTest : BoxSceneTest {
    void AskHint() { run.Click(std::string(kBoxButtons) + "m_btnHint"); }
    std::string Note() {
        const engine::Label& note = *BoxPuzGameUI::I()->m_lblHintNote;
        return note.GetObject().ActiveInHierarchy() ? note.Text() : "";
    }
};

TEST_F(BoxHintTest, ALevelThatCannotBeWonSaysSo) {
    // The box is stuck on the top row: nothing can push it down to the goal.
    StartBox({BoxLevelText({"pb1", "11g"}, 3)});
    ASSERT_TRUE(WaitForBoard());
    AskHint();
    ASSERT_TRUE(Game().ShownHint());
    EXPECT_EQ(Game().ShownHint()->status, HintStatus::CannotWin);
    EXPECT_EQ(Note(), kHintCannotWinNote);
    EXPECT_FALSE(Game().hintMarker->ActiveSelf());
    EXPECT_EQ(BoxState()["hintsUsed"], 0);
    ASSERT_TRUE(Press(Key::Down));
    EXPECT_EQ(BoxState()["step"], 1) << "the board plays on";
    EXPECT_EQ(Note(), "");
}

TEST_F(BoxHintTest, ASearchBeyondItsBoundSaysSoAndTheBoardPlaysOn) {
    // An open room with six boxes: far more positions than a search stopped at once can see.
    StartBox({BoxLevelText({"oooooooooooo", "o1111111111o", "o1b11b11b11o", "o1111p11111o",
                            "o1b11b11b11o", "o1g1g1g1g1go", "o11111g1111o", "oooooooooooo"},
                           30)});
    ASSERT_TRUE(WaitForBoard());
    Game().hintBound = std::chrono::steady_clock::duration::zero();
    AskHint();
    ASSERT_TRUE(Game().ShownHint());
    EXPECT_EQ(Game().ShownHint()->status, HintStatus::OutOfTime);
    EXPECT_EQ(Note(), kHintOutOfTimeNote);
    EXPECT_EQ(BoxState()["hintsUsed"], 0);
    ASSERT_TRUE(Press(Key::Left));
    EXPECT_EQ(BoxState()["step"], 1);
}

TEST_F(BoxHintTest, AHintGoesWithTheNextChangeAndARestartKeepsTheCount) {
    StartBox({kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    AskHint();
    ASSERT_TRUE(Game().ShownHint());
    EXPECT_EQ(Game().ShownHint()->direction, box::kRight);
    EXPECT_EQ(Note(), "提示：往亮框的那一格走");
    ASSERT_TRUE(Press(Key::Down));  // not the hinted step: the hint goes all the same
    EXPECT_FALSE(Game().ShownHint());
    EXPECT_FALSE(Game().hintMarker->ActiveSelf());
    AskHint();
    EXPECT_EQ(Game().ShownHint()->direction, box::kUp);
    ASSERT_TRUE(Press(Key::Z));
    EXPECT_FALSE(Game().ShownHint());
    EXPECT_EQ(BoxState()["hintsUsed"], 2);
    ASSERT_TRUE(Press(Key::Right));
    run.Click(std::string(kBoxButtons) + "m_btnRestart");
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["hintsUsed"], 2);
    EXPECT_EQ(BoxPuzGameUI::I()->m_lblHints->Text(), "提示 2");
}

}  // namespace
}  // namespace lumo::test
