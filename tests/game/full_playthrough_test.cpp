// The whole bundled game, played headless from the menu's start button to the ending and back to
// the menu, through the real input path: every dialogue clicked through, every tutorial closed,
// every fill level solved by the fill solver's fewest fills (palette picks and cell clicks), every
// box level by the box solver's fewest moves (arrow keys), every beat of both charts struck with
// Space at its due time. Every win shows its result as the best, with the proven fewest steps
// beside it. At the end every chapter and every gallery picture is unlocked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/box/box_level_solver.h"
#include "game/box/box_puz_game.h"
#include "game/box/box_puz_game_ui.h"
#include "game/box/box_puz_player.h"
#include "game/config/best_results.h"
#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/fill/fill_game.h"
#include "game/fill/fill_game_ui.h"
#include "game/fill/fill_palette.h"
#include "game/fill/fill_solver.h"
#include "game/menu/game_finish_ui.h"
#include "game/menu/menu_ui.h"
#include "game/menu/tutorial_ui.h"
#include "game/scene/fill_game_scene.h"
#include "tests/music/music_scene_fixture.h"

namespace lumo::test {
namespace {

const std::filesystem::path kBundled = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";

// The rhythm fixture's words (charts, due times, Space) on the bundled content from the menu.
struct FullPlaythrough : MusicSceneTest {
    FullPlaythrough() : MusicSceneTest(SceneOptions{}, kBundled) {}

    static bool TutorialShown() { return TutorialUI::I() && TutorialUI::I()->IsShown(); }

    // The director's dialogue that comes next, clicked through.
    void PassDialogue() {
        ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 10));
        ASSERT_TRUE(run.FinishDialogue());
    }
    // A mode's start: its dialogue, then its tutorial page, closed by its button.
    void PassModeStart() {
        PassDialogue();
        ASSERT_TRUE(run.StepUntil([] { return TutorialShown(); }, 10));
        run.Click("TutorialUI/root/bg/m_btnClose");
    }

    // A win in the fewest steps: stored as the level's best and shown with the fewest beside it.
    void ExpectFewestShown(const engine::Label& label, const std::string& file, int steps) {
        EXPECT_TRUE(label.GetObject().ActiveInHierarchy()) << file;
        const std::string n = std::to_string(steps);
        EXPECT_EQ(label.Text(), "最佳：" + n + " 步　最少：" + n + " 步") << file;
        EXPECT_EQ(best_results::Best(run.E().Prefs(), file), steps) << file;
    }

    // Plays fill level `index` with the fewest fills the solver finds.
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
        ExpectFewestShown(*FillGameUI::I()->m_lblBest, game.LevelFile(),
                          static_cast<int>(best.moves.size()));
        ASSERT_TRUE(run.FinishDialogue());
    }

    // Plays box level `index` with the fewest moves the solver finds, one arrow key a move.
    void SolveBoxLevel(int index) {
        BoxPuzGame& game = *BoxPuzGame::I();
        ASSERT_TRUE(run.StepUntil(
            [&] { return game.classIndex == index && game.player.Get() && !game.freezeInput; },
            10));
        const box::SolveResult best = box::SolveBoxLevel(game.Board(), game.Play().pieces);
        ASSERT_EQ(best.outcome, box::SolveOutcome::Solved) << "box level " << index + 1;
        for (const box::Cell& direction : best.moves) {
            const engine::Key key = direction == box::kUp     ? engine::Key::Up
                                    : direction == box::kDown ? engine::Key::Down
                                    : direction == box::kLeft ? engine::Key::Left
                                                              : engine::Key::Right;
            run.D().PressKey(key);
            ASSERT_TRUE(run.StepUntil([&] { return !game.freezeInput; }, 5));
        }
        // The fewest moves earn the best of the four win dialogues.
        ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 5))
            << "box level " << index + 1 << " not won";
        EXPECT_EQ(game.step, static_cast<int>(best.moves.size()));
        ExpectFewestShown(*BoxPuzGameUI::I()->m_lblBest, game.LevelFile(), game.step);
        EXPECT_EQ(game.boxPuzClassData.GetRangeIndex(game.step), 0);
        ASSERT_TRUE(run.FinishDialogue());
    }

    // Strikes every beat of the chart of `phase` at its due time.
    void PlayChart(MusicGame::State phase) {
        ASSERT_TRUE(WaitForChart(phase));
        const std::vector<float> due = DueTimes();
        ASSERT_FALSE(due.empty());
        PressSpaceAt(due);
        ASSERT_TRUE(WaitForChartEnd());
        EXPECT_EQ(State()["misses"], 0);
    }
};

TEST_F(FullPlaythrough, MenuToEndingSolvingEveryLevelUnlocksEveryChapterAndPicture) {
    run.Boot();
    ASSERT_TRUE(run.StepUntil([] { return MenuUI::I() && MenuUI::I()->IsShown(); }, 10));
    run.Step(30);
    run.Click("MenuUI/root/menus/m_btnStart");

    // The opening, then the four lantern panels; the fill chapter's end hands over to the box one.
    PassModeStart();
    ASSERT_EQ(FillGameConfig::classes_text.size(), 4u);
    for (int level = 0; level < 4; ++level) SolveFillLevel(level);
    PassDialogue();

    // The warehouse: four box levels, then the chapter's end dialogue.
    PassModeStart();
    ASSERT_EQ(BoxPuzGameConfig::classes_text.size(), 4u);
    for (int level = 0; level < 4; ++level) SolveBoxLevel(level);
    PassDialogue();

    // The festival night: two charts with the interlude between them, then the end dialogue.
    PassModeStart();
    PlayChart(MusicGame::State::Music0);
    PassDialogue();
    PlayChart(MusicGame::State::Music1);
    PassDialogue();

    // The ending, which reloads into the menu.
    ASSERT_TRUE(run.StepUntil([] { return GameFinishUI::I() && GameFinishUI::I()->IsShown(); }, 5));
    ASSERT_TRUE(run.StepUntil([] { return MenuUI::I() && MenuUI::I()->IsShown(); }, 20));

    for (const char* chapter : {"fill_game", "box_puz", "music_game", "thanks"})
        EXPECT_TRUE(SaveConfig::IsUnlocked(chapter)) << chapter;
    ASSERT_EQ(CatalogyConfig::imgNames.size(), 6u);
    for (const std::string& picture : CatalogyConfig::imgNames)
        EXPECT_TRUE(CatalogyConfig::IsUnlocked(picture)) << picture;
    EXPECT_EQ(run.CountLog("skipped"), 0);
    // bench/report divides this by the test's time for the headless speed of a whole game.
    RecordProperty("simulated_seconds", std::to_string(run.E().GetTime().unscaledTime));
}

}  // namespace
}  // namespace lumo::test
