// The fill levels shipped with the game: each fills the whole board of the build, uses only
// palette colours, and its step budget is the proven fewest fills plus the slack the level
// means to give (the first level forgives one wasted fill; the others give none).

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
#include "game/fill/fill_solver.h"
#include "game/scene/fill_game_scene.h"

namespace lumo {
namespace {

struct BundledLevel {
    const char* file;
    int fewestFills;  // proven by the solver; the test proves it again
    int slack;        // budget minus the fewest fills
};
void PrintTo(const BundledLevel& c, std::ostream* os) {
    *os << c.file;
}

std::string ReadLevel(const char* file) {
    std::ifstream in(std::filesystem::path(LUMO_SOURCE_DIR) / "assets/external/levels/fill" / file,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays one fill on a board the way the game does: the clicked cell's region takes the colour.
int Apply(std::vector<int>& board, fill::FillMove move) {
    int changed = 0;
    for (const auto& wave : fill::SpreadWaves(board, kFillBoardWidth, kFillBoardHeight, move.cell))
        for (int cell : wave) {
            board[static_cast<std::size_t>(cell)] = move.color;
            ++changed;
        }
    return changed;
}

class BundledLevelTest : public testing::TestWithParam<BundledLevel> {};

TEST_P(BundledLevelTest, FillsTheBoardAndItsBudgetIsTheFewestFillsPlusItsSlack) {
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

    const fill::FillSolveResult best = fill::SolveFillBoard(
        level.gridData, kFillBoardWidth, kFillBoardHeight, level.finalColorIndex, palette);
    ASSERT_EQ(best.status, fill::FillSolveStatus::Solved);
    EXPECT_EQ(static_cast<int>(best.moves.size()), GetParam().fewestFills);
    EXPECT_EQ(level.maxStep, GetParam().fewestFills + GetParam().slack);

    // The shortest sequence wins under the game's own rules, and only at its last fill.
    std::vector<int> board = level.gridData;
    int remain = level.maxStep;
    const auto& solution = best.moves;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const fill::FillMove move = solution[i];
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

const std::vector<BundledLevel> kBundledLevels = {
    {"fill_1.txt", 2, 1}, {"fill_2.txt", 2, 0}, {"fill_3.txt", 3, 0}, {"fill_4.txt", 6, 0}};

// A level added to the game without a row above would go unproven.
TEST(BundledLevels, EveryLevelTheGamePlaysIsProvenHere) {
    std::ifstream in(std::filesystem::path(LUMO_SOURCE_DIR) /
                     "assets/external/configs/game_setting.txt");
    std::vector<std::string> played;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("fill_game.classes")) continue;
        played.push_back(
            std::filesystem::path(line.substr(line.find('=') + 1)).filename().string());
        std::erase(played.back(), ' ');
        std::erase(played.back(), '\r');
    }
    std::vector<std::string> proven;
    for (const BundledLevel& level : kBundledLevels) proven.push_back(level.file);
    EXPECT_EQ(played, proven);
}

INSTANTIATE_TEST_SUITE_P(FillLevels, BundledLevelTest, testing::ValuesIn(kBundledLevels),
                         [](const testing::TestParamInfo<BundledLevel>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace lumo
