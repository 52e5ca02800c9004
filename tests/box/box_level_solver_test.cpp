#include "game/box/box_level_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/box/box_level_text.h"

namespace lumo::box {
namespace {

using test::BoxLevel;

// Plays the solver's moves through the game's own rules: every one must be accepted, and the
// last one, and only that one, wins.
void ExpectMovesWin(const LevelStart& level, const std::vector<Cell>& moves) {
    PlayState state = StartPlay(level.pieces);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ASSERT_FALSE(IsWon(level.board, state.pieces)) << "won before move " << i;
        ASSERT_TRUE(TryMove(level.board, state, moves[i].x, moves[i].y).Accepted()) << i;
    }
    EXPECT_TRUE(IsWon(level.board, state.pieces));
}

struct SolvedCase {
    const char* what;
    std::vector<std::string> rows;
    std::size_t fewestMoves;
};

TEST(BoxLevelSolverTest, FindsTheFewestMoves) {
    const std::vector<SolvedCase> cases{
        {"one push", {"ooooo", "o1g1o", "o1b1o", "o1p1o", "ooooo"}, 1},
        {"two pushes in a row", {"pb1go"}, 2},
        // Left twice, then round below the box and up: shorter than pushing up first.
        {"around the box", {"oooooo", "og111o", "o1b1po", "o1111o", "oooooo"}, 5},
        // Code-0 cells and unknown characters are floor to the solver as to the game.
        {"odd floor", {"pbx1g", "1"}, 3},
        // One box, then round the side to the other.
        {"two boxes", {"pbg", "1bg"}, 4},
        {"seven pushes down a corridor", {"pb111111g"}, 7},
    };
    for (const SolvedCase& c : cases) {
        const LevelStart level = BoxLevel(c.rows);
        const SolveResult result = SolveBoxLevel(level.board, level.pieces);
        ASSERT_EQ(result.outcome, SolveOutcome::Solved) << c.what;
        EXPECT_EQ(result.moves.size(), c.fewestMoves) << c.what;
        ExpectMovesWin(level, result.moves);
    }
}

TEST(BoxLevelSolverTest, SaysWhenNoMovesWin) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"box in a corner", {"ooooo", "ob1go", "o1p1o", "ooooo"}},
        {"boxes jam a corridor", {"opbbggo"}},
        {"more boxes than goals", {"g1111", "1b1b1", "11p11"}},
        {"no goal at all", {"p1b11"}},
    };
    for (const auto& [what, rows] : cases) {
        const LevelStart level = BoxLevel(rows);
        const SolveResult result = SolveBoxLevel(level.board, level.pieces);
        EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable) << what;
        EXPECT_TRUE(result.moves.empty()) << what;
    }
}

TEST(BoxLevelSolverTest, NamesTheBoxesThatCanNeverReachAGoal) {
    // The box in the corner is stuck; the one in the open can still be pushed home.
    const LevelStart level = BoxLevel({"ooooooo", "ob11g1o", "o11b11o", "o1p111o", "ooooooo"});
    EXPECT_EQ(BoxesThatCannotReachAGoal(level.board, level.pieces), (std::vector<Cell>{{1, 1}}));
}

TEST(BoxLevelSolverTest, GivesUpAtItsLimit) {
    const LevelStart level = BoxLevel({"g11111", "1b1111", "111111", "1111b1", "p1111g"});
    const SolveResult small =
        SolveBoxLevel(level.board, level.pieces, {.maxPositions = 10, .stop = {}});
    EXPECT_EQ(small.outcome, SolveOutcome::GaveUp);
    EXPECT_LE(small.positions, 10u);
    const SolveResult full = SolveBoxLevel(level.board, level.pieces);
    EXPECT_EQ(full.outcome, SolveOutcome::Solved);
    EXPECT_GT(full.positions, 10u);
    ExpectMovesWin(level, full.moves);
}

TEST(BoxLevelSolverTest, GivesUpOnBoardsBeyondItsReach) {
    // Eight boxes is one more than a position packs.
    const LevelStart level = BoxLevel({"pbbbbbbbb1", "gggggggg11"});
    EXPECT_EQ(SolveBoxLevel(level.board, level.pieces).outcome, SolveOutcome::GaveUp);
}

}  // namespace
}  // namespace lumo::box
