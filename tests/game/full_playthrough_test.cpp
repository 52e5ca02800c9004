// The bundled game played headless from the menu's start button, through the real input path:
// every dialogue clicked through, every tutorial closed, every fill level solved by the solver's
// shortest sequence of palette picks and cell clicks, into the box chapter.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/fill/fill_game.h"
#include "game/fill/fill_palette.h"
#include "game/fill/fill_solver.h"
#include "game/menu/menu_ui.h"
#include "game/menu/tutorial_ui.h"
#include "game/scene/fill_game_scene.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

const std::filesystem::path kBundled = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";

struct FullPlaythrough : ::testing::Test {
    GameRun run{SceneOptions{}, kBundled};

    bool TutorialShown() { return TutorialUI::I() && TutorialUI::I()->IsShown(); }

    // The mode's start: its dialogue, then its tutorial page, closed by its button.
    void PassModeStart() {
        ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 10));
        ASSERT_TRUE(run.FinishDialogue());
        ASSERT_TRUE(run.StepUntil([this] { return TutorialShown(); }, 10));
        run.Click("TutorialUI/root/bg/m_btnClose");
    }

    // Plays the fill level now loaded with the fewest fills the solver finds.
    void SolveFillLevel(int index) {
        FillGame& game = *FillGame::I();
        ASSERT_TRUE(
            run.StepUntil([&] { return game.classIndex == index && !game.gridList.empty(); }, 10));
        // Its start dialogue runs over the appearing board.
        if (GameRun::DialogueShown()) {
            ASSERT_TRUE(run.FinishDialogue());
        }
        ASSERT_TRUE(run.StepUntil([&] { return !game.freezeInput; }, 30));
        const std::vector<int> board = run.StateOf("FillGameRoot/FillGame")["board"];
        const std::vector<int> palette = fill::PaletteFromGrid(board);
        const fill::FillSolveResult best = fill::SolveFillBoard(
            board, kFillBoardWidth, kFillBoardHeight, game.level.finalColor, palette);
        ASSERT_EQ(best.status, fill::FillSolveStatus::Solved) << "fill level " << index + 1;
        ASSERT_LE(static_cast<int>(best.moves.size()), game.level.remainStep);
        for (const fill::FillMove& move : best.moves) {
            const auto at = std::find(palette.begin(), palette.end(), move.color);
            ASSERT_NE(at, palette.end());
            run.Click("FillGameUI/root/m_tfRoot/color_" + std::to_string(at - palette.begin()));
            run.Step();
            ASSERT_EQ(game.selectedColorIndex, move.color);
            run.Click("FillGameRoot/FillGame/board/cell_" + std::to_string(move.cell));
            ASSERT_TRUE(run.StepUntil([&] { return !game.freezeInput; }, 10));
        }
        // The win dialogue, then the next level or the end of the chapter.
        ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 5))
            << "fill level " << index + 1 << " not won";
        ASSERT_TRUE(run.FinishDialogue());
    }
};

TEST_F(FullPlaythrough, MenuThroughTheFillChapterSolvingEveryLevel) {
    run.Boot();
    ASSERT_TRUE(run.StepUntil([] { return MenuUI::I() && MenuUI::I()->IsShown(); }, 10));
    run.Step(30);
    run.Click("MenuUI/root/menus/m_btnStart");

    // The opening, then the four lantern panels.
    PassModeStart();
    for (int level = 0; level < static_cast<int>(FillGameConfig::classes_text.size()); ++level)
        SolveFillLevel(level);

    // The fill chapter's end dialogue hands over to the warehouse.
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 5));
    ASSERT_TRUE(run.FinishDialogue());
    EXPECT_TRUE(SaveConfig::IsUnlocked("box_puz"));
    PassModeStart();
    EXPECT_EQ(run.CountLog("skipped"), 0);
}

}  // namespace
}  // namespace lumo::test
