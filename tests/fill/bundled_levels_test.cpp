// The fill levels shipped with the game: each fills the whole board of the build, uses only
// palette colours, and is won within its step budget by a known sequence of fills.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_palette.h"
#include "game/fill/fill_rules.h"
#include "game/scene/fill_game_scene.h"

namespace lumo {
namespace {

struct Move {
    int cell;
    int color;
};

struct BundledLevel {
    const char* file;
    std::vector<Move> solution;  // found by an exhaustive search when the level was made
};

std::string ReadLevel(const char* file) {
    std::ifstream in(std::filesystem::path(LUMO_SOURCE_DIR) / "assets/external/levels/fill" / file,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays one fill on a board the way the game does: the clicked cell's region takes the colour.
int Apply(std::vector<int>& board, Move move) {
    int changed = 0;
    for (const auto& wave : fill::SpreadWaves(board, kFillBoardWidth, kFillBoardHeight, move.cell))
        for (int cell : wave) {
            board[static_cast<std::size_t>(cell)] = move.color;
            ++changed;
        }
    return changed;
}

class BundledLevelTest : public testing::TestWithParam<BundledLevel> {};

TEST_P(BundledLevelTest, FillsTheBoardAndIsWonWithinItsBudget) {
    const std::string text = ReadLevel(GetParam().file);
    ASSERT_FALSE(text.empty()) << GetParam().file;
    FillGameClassData level;
    ASSERT_EQ(level.ParseFromData(text, kFillBoardWidth, kFillBoardHeight), std::nullopt);
    EXPECT_EQ(fill::UnplayableReason(level, static_cast<int>(FillGamePalette().size())),
              std::nullopt);

    // Written out cell for cell: a short stream would silently turn the rest into holes.
    std::string stream;
    for (std::size_t line = 0, start = 0, n = 0; n <= text.size(); ++n) {
        if (n == text.size() || text[n] == '\n') {
            if (line >= 8) stream += text.substr(start, n - start);
            start = n + 1;
            ++line;
        }
    }
    std::erase(stream, '\r');
    EXPECT_EQ(stream.size(), static_cast<std::size_t>(kFillBoardWidth * kFillBoardHeight));

    const std::vector<int> palette = fill::PaletteFromGrid(level.gridData);
    ASSERT_NE(std::find(palette.begin(), palette.end(), level.finalColorIndex), palette.end())
        << "the final colour must be on the board, or the palette cannot offer it";

    std::vector<int> board = level.gridData;
    int remain = level.maxStep;
    const auto& solution = GetParam().solution;
    ASSERT_LE(static_cast<int>(solution.size()), level.maxStep);
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const Move move = solution[i];
        ASSERT_NE(std::find(palette.begin(), palette.end(), move.color), palette.end());
        ASSERT_TRUE(fill::ClickStartsFill(board[static_cast<std::size_t>(move.cell)], move.color));
        EXPECT_GT(Apply(board, move), 0);
        --remain;
        const fill::FillOutcome outcome = fill::JudgeBoard(board, level.finalColorIndex, remain);
        EXPECT_EQ(outcome,
                  i + 1 == solution.size() ? fill::FillOutcome::Win : fill::FillOutcome::Continue)
            << "after move " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(FillLevels, BundledLevelTest,
                         testing::Values(BundledLevel{"fill_1.txt", {{0, 3}, {0, 8}, {0, 7}}},
                                         BundledLevel{"fill_2.txt",
                                                      {{13, 8}, {28, 8}, {2, 5}, {2, 3}}}),
                         [](const testing::TestParamInfo<BundledLevel>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace lumo
