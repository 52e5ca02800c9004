// The fill solver against boards whose optimum is known, and against a plain breadth-first search
// over every click on small random boards, which it must match exactly.

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "game/fill/fill_palette.h"
#include "game/fill/fill_rules.h"
#include "game/fill/fill_solver.h"

namespace lumo::fill {
namespace {

struct KnownBoard {
    std::string name;
    int width, height, finalColor;
    std::vector<int> board;
    int optimum;  // -1: cannot be won
};

void PrintTo(const KnownBoard& b, std::ostream* os) {
    *os << b.name;
}

class FillSolverKnownBoards : public testing::TestWithParam<KnownBoard> {};

TEST_P(FillSolverKnownBoards, FindsTheOptimumAndItWins) {
    const KnownBoard& k = GetParam();
    const FillSolveResult r =
        SolveFillBoard(k.board, k.width, k.height, k.finalColor, PaletteFromGrid(k.board));
    if (k.optimum < 0) {
        EXPECT_EQ(r.status, FillSolveStatus::Unwinnable);
        return;
    }
    ASSERT_EQ(r.status, FillSolveStatus::Solved);
    EXPECT_EQ(static_cast<int>(r.moves.size()), k.optimum);
    std::vector<int> board = k.board;
    for (const FillMove& m : r.moves) board = ApplyFill(board, k.width, k.height, m);
    EXPECT_EQ(JudgeBoard(board, k.finalColor, 1), FillOutcome::Win);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FillSolverKnownBoards,
    testing::Values(KnownBoard{"AlreadyWon", 2, 1, 3, {3, 3}, 0},
                    KnownBoard{"HolesDoNotCount", 3, 1, 3, {3, 0, 3}, 0},
                    KnownBoard{"OneWrongRegion", 2, 1, 1, {1, 2}, 1},
                    // Four colours in a row: each wrong colour needs a fill of its own.
                    KnownBoard{"NeedsExactlyThree", 4, 1, 4, {1, 2, 3, 4}, 3},
                    // The centre joins the cross first, then the cross joins the corners.
                    KnownBoard{"CentreThenCross", 3, 3, 1, {1, 2, 1, 2, 3, 2, 1, 2, 1}, 2},
                    KnownBoard{"FinalColourNotOnTheBoard", 2, 1, 5, {1, 2}, -1},
                    // Two parts split by holes are won one by one.
                    KnownBoard{"PartsSplitByHoles", 5, 1, 1, {2, 1, 0, 1, 2}, 2}),
    [](const testing::TestParamInfo<KnownBoard>& info) { return info.param.name; });

// The fewest clicks by brute force: every cell with every palette colour, breadth first.
int BruteForceOptimum(const std::vector<int>& start, int w, int h, int finalColor) {
    const std::vector<int> palette = PaletteFromGrid(start);
    std::map<std::vector<int>, int> depth{{start, 0}};
    std::queue<std::vector<int>> open;
    open.push(start);
    while (!open.empty()) {
        std::vector<int> board = open.front();
        open.pop();
        const int d = depth[board];
        if (JudgeBoard(board, finalColor, 1) == FillOutcome::Win) return d;
        for (int cell = 0; cell < w * h; ++cell)
            for (int c : palette) {
                if (!ClickStartsFill(board[static_cast<std::size_t>(cell)], c)) continue;
                std::vector<int> next = ApplyFill(board, w, h, {cell, c});
                if (depth.emplace(next, d + 1).second) open.push(std::move(next));
            }
    }
    return -1;
}

TEST(FillSolver, MatchesBruteForceOnRandomSmallBoards) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 40; ++trial) {
        const int w = 3 + trial % 2, h = 3;
        std::vector<int> board(static_cast<std::size_t>(w * h));
        for (int& c : board) c = 1 + static_cast<int>(random() % 3);
        const int finalColor = board[random() % board.size()];
        const FillSolveResult r = SolveFillBoard(board, w, h, finalColor, PaletteFromGrid(board));
        ASSERT_EQ(r.status, FillSolveStatus::Solved) << "trial " << trial;
        EXPECT_EQ(static_cast<int>(r.moves.size()), BruteForceOptimum(board, w, h, finalColor))
            << "trial " << trial;
    }
}

// Below its optimum a depth limit finds no win and says how many fills the board needs at least:
// from the bound alone (three wrong colours need three fills), or from having tried every pair
// of single fills (the two parts split by holes, whose bound is one).
TEST(FillSolver, ADepthLimitBelowTheOptimumFindsNoWinAndGivesTheFewestPast) {
    struct Case {
        std::vector<int> board;
        int finalColor;
        int maxDepth;
        int lowerBound;
    };
    for (const Case& c : {Case{{1, 2, 3, 4}, 4, 1, 3}, Case{{2, 1, 0, 1, 2}, 1, 1, 2}}) {
        const int width = static_cast<int>(c.board.size());
        const int finalColor = c.finalColor;
        FillSolveLimits limits;
        limits.maxDepth = c.maxDepth;
        const FillSolveResult r =
            SolveFillBoard(c.board, width, 1, finalColor, PaletteFromGrid(c.board), limits);
        EXPECT_EQ(r.status, FillSolveStatus::NotProven);
        EXPECT_TRUE(r.moves.empty());
        EXPECT_EQ(r.lowerBound, c.lowerBound);
        limits.maxDepth = c.lowerBound;
        EXPECT_EQ(
            SolveFillBoard(c.board, width, 1, finalColor, PaletteFromGrid(c.board), limits).status,
            FillSolveStatus::Solved);
    }
}

TEST(FillSolver, StopsAtItsNodeLimitWithoutClaimingAnOptimum) {
    std::vector<int> board(64);
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i] = 1 + static_cast<int>((i * 7 + i / 8) % 6);
    FillSolveLimits limits;
    limits.maxNodes = 50;
    const FillSolveResult r = SolveFillBoard(board, 8, 8, 1, PaletteFromGrid(board), limits);
    EXPECT_EQ(r.status, FillSolveStatus::NotProven);
    EXPECT_TRUE(r.moves.empty());
    EXPECT_GT(r.lowerBound, 0);
}

}  // namespace
}  // namespace lumo::fill
