// The committed table of the bundled levels' fewest steps against the solvers: every level the
// bundled settings play has its row, read through the game's own start-up loading, and its
// number is what the solver proves on that board; no row stands for a level that is not played;
// and a board changed since the table was written finds no row. After changing a level, run
// tools/make-optimum-table.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/box/box_level_solver.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_rules.h"
#include "game/config/level_optima.h"
#include "game/config/setting_stores.h"
#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_palette.h"
#include "game/fill/fill_solver.h"
#include "game/scene/fill_game_scene.h"
#include "tests/config/loading_boot.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace lumo {
namespace {

// Runs the start-up loading over the bundled assets before each test, so the tests see the level
// lists exactly as the settings name them.
struct LevelOptimaTest : testing::Test {
    void SetUp() override {
        auto* boot = t.scene().CreateObject("GE")->AddComponent<test::LoadingBoot>();
        boot->Start();
        // The loading advances with the engine's frames, and these 60 have to be enough for it to
        // end; the check after it stops the test if they are not.
        t.Step(60);
        ASSERT_TRUE(boot->finished);
        // The file names and the level texts are parallel lists that the tests read with one
        // index. Unequal lengths would pair a board with another file's name.
        ASSERT_EQ(FillGameConfig::classes_files.size(), FillGameConfig::classes_text.size());
        ASSERT_EQ(BoxPuzGameConfig::classes_files.size(), BoxPuzGameConfig::classes_text.size());
        // With an empty list the loops below would check nothing and still pass, and the tests
        // that take the first level would read past the end.
        ASSERT_FALSE(FillGameConfig::classes_files.empty());
        ASSERT_FALSE(BoxPuzGameConfig::classes_files.empty());
    }

    test::FreshGameStores stores;  // before the engine, which reads them
    test::TestEngine t{std::filesystem::path(LUMO_SOURCE_DIR) / "assets"};
};

TEST_F(LevelOptimaTest, EveryFillLevelsRowIsWhatTheSolverProves) {
    for (std::size_t k = 0; k < FillGameConfig::classes_text.size(); ++k) {
        const std::string& file = FillGameConfig::classes_files[k];
        FillGameClassData level;
        // Parsing returns an error or nothing, so nullopt means that the level was read.
        ASSERT_EQ(
            level.ParseFromData(FillGameConfig::classes_text[k], kFillBoardWidth, kFillBoardHeight),
            std::nullopt)
            << file;
        // The solver plays on the grid as parsed, towards the level's final colour, with the
        // colours found in that grid.
        const fill::FillSolveResult best =
            fill::SolveFillBoard(level.gridData, kFillBoardWidth, kFillBoardHeight,
                                 level.finalColorIndex, fill::PaletteFromGrid(level.gridData));
        // Only a solved status makes the number of moves a proven minimum to compare the table
        // with.
        ASSERT_EQ(best.status, fill::FillSolveStatus::Solved) << file;
        // A missing row gives an empty optional, which equals no number, so it fails here just as
        // a wrong row does.
        EXPECT_EQ(BundledOptimum(file, FillBoardKey(level)), static_cast<int>(best.moves.size()))
            << file;
    }
}

TEST_F(LevelOptimaTest, EveryBoxLevelsRowIsWhatTheSolverProves) {
    for (std::size_t k = 0; k < BoxPuzGameConfig::classes_text.size(); ++k) {
        const std::string& file = BoxPuzGameConfig::classes_files[k];
        BoxPuzClassData level;
        ASSERT_EQ(level.ParseFromData(BoxPuzGameConfig::classes_text[k]), std::nullopt) << file;
        // The parsed characters first have to be built into a board and its pieces, which is what
        // the box solver works on.
        const box::LevelBuild build = box::BuildLevel(level);
        // An empty level means the build failed; going on would read a board that is not there.
        ASSERT_TRUE(build.level) << file;
        const box::SolveResult best = box::SolveBoxLevel(build.level->board, build.level->pieces);
        ASSERT_EQ(best.outcome, box::SolveOutcome::Solved) << file;
        EXPECT_EQ(BundledOptimum(file, BoxBoardKey(level)), static_cast<int>(best.moves.size()))
            << file;
    }
}

TEST_F(LevelOptimaTest, EveryRowIsALevelThatIsPlayed) {
    // Both games share one table, so their file names are gathered in one set, where a file played
    // twice counts once.
    std::set<std::string> played(FillGameConfig::classes_files.begin(),
                                 FillGameConfig::classes_files.end());
    played.insert(BoxPuzGameConfig::classes_files.begin(), BoxPuzGameConfig::classes_files.end());
    for (const LevelOptimum& row : BundledOptima())
        EXPECT_TRUE(played.contains(std::string(row.file))) << row.file;
    // Each row's file was found in the set, so more rows than files would mean that a file has two
    // rows, and fewer that a played file has none.
    EXPECT_EQ(BundledOptima().size(), played.size());
}

TEST_F(LevelOptimaTest, AChangedBoardFindsNoRow) {
    FillGameClassData fill;
    ASSERT_EQ(
        fill.ParseFromData(FillGameConfig::classes_text[0], kFillBoardWidth, kFillBoardHeight),
        std::nullopt);
    const std::string& fillFile = FillGameConfig::classes_files[0];
    // The unchanged board must have its row first; otherwise the misses below would prove nothing.
    ASSERT_TRUE(BundledOptimum(fillFile, FillBoardKey(fill)));
    FillGameClassData recoloured = fill;
    // A first cell of 1 becomes 2 and any other becomes 1, so the cell changes whatever colour the
    // level gives it.
    recoloured.gridData[0] = recoloured.gridData[0] == 1 ? 2 : 1;
    EXPECT_EQ(BundledOptimum(fillFile, FillBoardKey(recoloured)), std::nullopt);
    FillGameClassData retargeted = fill;
    // The grid is untouched here, so this shows that the key covers the target colour too.
    ++retargeted.finalColorIndex;
    EXPECT_EQ(BundledOptimum(fillFile, FillBoardKey(retargeted)), std::nullopt);
    // The same board under another file's name is not that file's level.
    EXPECT_EQ(BundledOptimum("levels/fill/elsewhere.txt", FillBoardKey(fill)), std::nullopt);

    BoxPuzClassData box;
    ASSERT_EQ(box.ParseFromData(BoxPuzGameConfig::classes_text[0]), std::nullopt);
    const std::string& boxFile = BoxPuzGameConfig::classes_files[0];
    // As with the fill level, the untouched board has to be found before a changed one can be
    // shown to miss.
    ASSERT_TRUE(BundledOptimum(boxFile, BoxBoardKey(box)));
    BoxPuzClassData walled = box;
    char16_t& corner = walled.gridData.front();
    // Swaps wall and land in the first cell, so the board differs whichever of the two it held.
    corner = corner == BoxPuzClassData::CHAR_WALL ? BoxPuzClassData::CHAR_LAND
                                                  : BoxPuzClassData::CHAR_WALL;
    EXPECT_EQ(BundledOptimum(boxFile, BoxBoardKey(walled)), std::nullopt);
}

}  // namespace
}  // namespace lumo
