#include "game/fill/fill_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/fill/fill_game_class_data.h"
#include "tests/support/param_names.h"

namespace lumo::fill {
namespace {

using Waves = std::vector<std::vector<int>>;

TEST(FillRulesTest, NeighboursAreBelowAboveRightLeftInsideTheBoard) {
    // 3 x 3 board: the centre has all four, in the fixed order.
    EXPECT_EQ(NeighbourCells(4, 3, 3), (std::vector<int>{7, 1, 5, 3}));
    EXPECT_EQ(NeighbourCells(0, 3, 3), (std::vector<int>{3, 1}));
    EXPECT_EQ(NeighbourCells(8, 3, 3), (std::vector<int>{5, 7}));
    // No wrapping from the right edge to the next row.
    EXPECT_EQ(NeighbourCells(2, 3, 3), (std::vector<int>{5, 1}));
    EXPECT_EQ(NeighbourCells(0, 1, 1), (std::vector<int>{}));
}

TEST(FillRulesTest, SpreadCoversExactlyTheFourConnectedRegion) {
    // 1 1 2
    // 2 1 1      the 1s touching the corner are one region; the 1 at the bottom left touches
    // 1 2 1      them only diagonally, the one at the bottom right through cell 5.
    const std::vector<int> board{1, 1, 2, 2, 1, 1, 1, 2, 1};
    Waves waves = SpreadWaves(board, 3, 3, 0);
    std::vector<int> reached;
    for (auto& w : waves) reached.insert(reached.end(), w.begin(), w.end());
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 4, 5, 8}));
}

TEST(FillRulesTest, WavesAreBreadthFirstInNeighbourOrder) {
    // A plus shape of 1s around the centre on a 3 x 3 board of 2s at the corners.
    const std::vector<int> board{2, 1, 2, 1, 1, 1, 2, 1, 2};
    EXPECT_EQ(SpreadWaves(board, 3, 3, 4), (Waves{{4}, {7, 1, 5, 3}}));
    // From an arm: centre next, then the three other arms in the order the centre visits them.
    EXPECT_EQ(SpreadWaves(board, 3, 3, 1), (Waves{{1}, {4}, {7, 5, 3}}));
}

TEST(FillRulesTest, WaveOrderFollowsTheCellsOfTheWaveBefore) {
    // A 3 x 2 board all of one colour from the top-left corner: below first, then right.
    const std::vector<int> board(6, 5);
    EXPECT_EQ(SpreadWaves(board, 3, 2, 0), (Waves{{0}, {3, 1}, {4, 2}, {5}}));
}

TEST(FillRulesTest, SpreadNeverEntersHolesOrOtherColours) {
    // 1 0 1
    // 1 0 1      the hole column splits the 1s into two regions.
    const std::vector<int> board{1, 0, 1, 1, 0, 1};
    EXPECT_EQ(SpreadWaves(board, 3, 2, 0), (Waves{{0}, {3}}));
    EXPECT_EQ(SpreadWaves(board, 3, 2, 1), Waves{});  // a hole spreads nowhere
    EXPECT_EQ(SpreadWaves(board, 3, 2, 6), Waves{});  // outside the board
    EXPECT_EQ(SpreadWaves(board, 3, 2, -1), Waves{});
}

TEST(FillRulesTest, SingleCellRegionIsOneWave) {
    const std::vector<int> board{1, 2, 2, 2};
    EXPECT_EQ(SpreadWaves(board, 2, 2, 0), (Waves{{0}}));
}

TEST(FillRulesTest, ScratchIsReusedAcrossFills) {
    SpreadScratch scratch;
    Waves waves;
    SpreadWaves(std::vector<int>(4, 1), 2, 2, 0, waves, scratch);
    EXPECT_EQ(waves, (Waves{{0}, {2, 1}, {3}}));
    SpreadWaves(std::vector<int>{1, 2, 2, 2}, 2, 2, 3, waves, scratch);
    EXPECT_EQ(waves, (Waves{{3}, {1, 2}}));
}

TEST(FillRulesTest, WaveDurationsShrinkToAFloor) {
    std::vector<double> seen;
    double d = kFirstWaveSeconds;
    for (int i = 0; i < 10; ++i) {
        seen.push_back(d);
        d = NextWaveSeconds(d);
    }
    const std::vector<double> expected{0.25, 0.225, 0.2, 0.175, 0.15, 0.125, 0.1, 0.08, 0.08, 0.08};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-9) << i;
}

TEST(FillRulesTest, OnlyAPlayableCellOfAnotherColourStartsAFill) {
    EXPECT_TRUE(ClickStartsFill(2, 1));
    EXPECT_FALSE(ClickStartsFill(1, 1));      // already the picked colour
    EXPECT_FALSE(ClickStartsFill(kHole, 1));  // a hole
}

struct JudgeCase {
    const char* name;
    std::vector<int> board;
    int finalColor;
    int remainStep;
    FillOutcome expected;
};
void PrintTo(const JudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class JudgeBoardTest : public testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeBoardTest, Decides) {
    const JudgeCase& c = GetParam();
    EXPECT_EQ(JudgeBoard(c.board, c.finalColor, c.remainStep), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FillRules, JudgeBoardTest,
    testing::Values(
        // Completed with the last step: the win test comes first.
        JudgeCase{"WonWithTheLastStep", {3, 0, 3, 3}, 3, 0, FillOutcome::Win},
        JudgeCase{"WonWithStepsLeft", {3, 3, 3, 3}, 3, 5, FillOutcome::Win},
        // Unfinished at 0 steps (or fewer, after a forced loss) loses.
        JudgeCase{"UnfinishedAtNoSteps", {3, 2, 3, 3}, 3, 0, FillOutcome::Lose},
        JudgeCase{"UnfinishedBelowNoSteps", {3, 2, 3, 3}, 3, -1, FillOutcome::Lose},
        // Unfinished with steps left goes on.
        JudgeCase{"UnfinishedWithStepsLeft", {3, 2, 3, 3}, 3, 1, FillOutcome::Continue},
        // Holes never count; a board of holes only is complete.
        JudgeCase{"OnlyHoles", {0, 0}, 3, 0, FillOutcome::Win}),
    lumo::test::ByCaseName{});

TEST(FillRulesTest, LevelIndicesWrapBothWays) {
    EXPECT_EQ(WrapLevelIndex(0, 3), 0);
    EXPECT_EQ(WrapLevelIndex(2, 3), 2);
    EXPECT_EQ(WrapLevelIndex(3, 3), 0);
    EXPECT_EQ(WrapLevelIndex(-1, 3), 2);
    EXPECT_EQ(WrapLevelIndex(-4, 3), 2);
    EXPECT_EQ(WrapLevelIndex(-1, 1), 0);
}

TEST(FillRulesTest, UnplayableLevelsAreNamed) {
    struct Case {
        std::vector<int> cells;
        int finalColor;
        int paletteSize;
        const char* reasonPart;  // null: playable
    };
    const Case cases[] = {
        {{0, 4, 1}, 1, 5, nullptr},
        {{0, 0, 0}, 1, 10, "no playable cell"},
        {{0, 4, 1}, 1, 4, "cell 1 uses colour 4"},
        {{0, 4, 1}, 0, 5, "final colour 0 is not in the palette"},
        {{0, 4, 1}, 5, 5, "final colour 5 is not in the palette"},
        {{2, 0, 2}, 2, 5, "already one colour"},
        {{2, 0, 2}, 3, 5, "already one colour"},
    };
    for (const Case& c : cases) {
        FillGameClassData level;
        level.gridData = c.cells;
        level.finalColorIndex = c.finalColor;
        const std::optional<std::string> why = UnplayableReason(level, c.paletteSize);
        SCOPED_TRACE(c.reasonPart ? c.reasonPart : "playable");
        if (!c.reasonPart) {
            EXPECT_EQ(why, std::nullopt);
            continue;
        }
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find(c.reasonPart), std::string::npos) << *why;
    }
}

}  // namespace
}  // namespace lumo::fill
