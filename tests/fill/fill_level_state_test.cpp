// Moves on a fill level as values: what a move costs, what it recolours, and the verdict.

#include "game/fill/fill_level_state.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "game/fill/fill_game_class_data.h"

namespace lumo::fill {
namespace {

using Waves = std::vector<std::vector<int>>;

// 3 x 2, reaching colour 2:   1 1 0
//                             2 1 3
LevelState Start(int steps) {
    // Cells are stored row by row, so the upper row is 0 to 2, with the hole at 2, and the lower
    // row is 3 to 5.
    return {.width = 3,
            .height = 2,
            .board = {1, 1, kHole, 2, 1, 3},
            .finalColor = 2,
            .remainStep = steps};
}

struct MoveCase {
    std::string what;
    int steps;
    // The cell's index, then the colour to fill with.
    FillMove move;
    bool spent;
    std::vector<int> boardAfter;
    // The recoloured cells grouped by their distance in steps from the clicked cell; empty when
    // the move is refused.
    Waves waves;
    FillOutcome outcome;
};

TEST(FillLevelState, AMoveRecoloursItsRegionSpendsAStepAndIsJudged) {
    // Filling cell 0 with 3 reaches 1 and then 4, the other connected 1s. Cell 5 is 3 already and
    // cell 3 keeps its 2, so the goal is missed: with 3 steps play goes on with 2 left, with 1
    // step the budget drops to 0 and the level is lost.
    const std::vector<MoveCase> cases{
        {"a hole costs nothing",
         3,
         {2, 2},
         false,
         {1, 1, kHole, 2, 1, 3},
         {},
         FillOutcome::Continue},
        {"the cell's own colour costs nothing",
         3,
         {0, 1},
         false,
         {1, 1, kHole, 2, 1, 3},
         {},
         FillOutcome::Continue},
        {"outside the board costs nothing",
         3,
         {6, 2},
         false,
         {1, 1, kHole, 2, 1, 3},
         {},
         FillOutcome::Continue},
        {"the region of 1s turns 3, play goes on",
         3,
         {0, 3},
         true,
         {3, 3, kHole, 2, 3, 3},
         {{0}, {1}, {4}},
         FillOutcome::Continue},
        {"the last step without the goal loses",
         1,
         {0, 3},
         true,
         {3, 3, kHole, 2, 3, 3},
         {{0}, {1}, {4}},
         FillOutcome::Lose},
        {"a single cell recoloured",
         2,
         {5, 1},
         true,
         {1, 1, kHole, 2, 1, 1},
         {{5}},
         FillOutcome::Continue},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelState before = Start(c.steps);
        const MoveResult result = ApplyMove(before, c.move);
        // ApplyMove hands back a new state in result.after, so callers may keep the old one.
        EXPECT_EQ(before, Start(c.steps)) << "the state moved from is left as it was";
        EXPECT_EQ(result.spent, c.spent);
        EXPECT_EQ(result.after.board, c.boardAfter);
        EXPECT_EQ(result.after.remainStep, c.spent ? c.steps - 1 : c.steps);
        EXPECT_EQ(result.waves, c.waves);
        EXPECT_EQ(result.outcome, c.outcome);
    }
}

// Recolouring cell 5 from 3 to 1 joins it to the region of 1s, so filling from cell 0 then turns
// 0, 1, 4 and 5 to 2 together. Cell 3 was 2 from the start. The budget ends at 0, yet the verdict
// is a win because a finished board is judged before the steps.
TEST(FillLevelState, TwoMovesReachTheGoalAndTheLastStepCanWin) {
    LevelState state = Start(2);
    MoveResult first = ApplyMove(state, {5, 1});  // 1 1 0 / 2 1 1
    ASSERT_TRUE(first.spent);
    MoveResult second = ApplyMove(first.after, {0, 2});
    ASSERT_TRUE(second.spent);
    EXPECT_EQ(second.after.board, (std::vector<int>{2, 2, kHole, 2, 2, 2}));
    EXPECT_EQ(second.after.remainStep, 0);
    EXPECT_EQ(second.outcome, FillOutcome::Win);
    EXPECT_EQ(Judge(second.after), FillOutcome::Win);
}

TEST(FillLevelState, StartStateTakesTheLevelsBoardGoalAndBudgetPlusExtraSteps) {
    FillGameClassData level;
    // A false result means the text was accepted. The header gives the goal 2, the budget 3 and
    // six names; the last line holds the four cells of the 2 x 2 board.
    ASSERT_FALSE(level.ParseFromData("2\n3\ns\nw\nl\nb\nm\nkavo\n1203", 2, 2));
    const LevelState state = StartState(level, 2, 2, 2);
    EXPECT_EQ(state.width, 2);
    EXPECT_EQ(state.height, 2);
    EXPECT_EQ(state.board, (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(state.finalColor, 2);
    // The level's 3 steps plus the 2 extra ones.
    EXPECT_EQ(state.remainStep, 5);
}

// Extra steps from retries are added wide: no count of retries can overflow the budget.
TEST(FillLevelState, ExtraStepsCannotOverflowTheBudget) {
    FillGameClassData level;
    ASSERT_FALSE(level.ParseFromData("2\n9999\ns\nw\nl\nb\nm\nkavo\n1203", 2, 2));
    // 9999 more than the largest int does not fit in an int, so the budget stops at the largest
    // int. A wrapped, negative budget would count as having no steps left.
    EXPECT_EQ(StartState(level, 2, 2, std::numeric_limits<int>::max()).remainStep,
              std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace lumo::fill
