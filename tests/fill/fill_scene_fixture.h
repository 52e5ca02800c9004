#pragma once
// The fill game's tests on the real game scene (the shared ModeSceneTest), booted from the small
// fixture content of tests/fixtures/fill, with the words the fill tests speak: start the game on
// given levels, click a cell, pick a colour, read the game's dumped state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"
#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/director/ge.h"
#include "game/fill/fill_game.h"
#include "game/fill/fill_game_grid.h"
#include "game/scene/fill_game_scene.h"
#include "tests/support/mode_scene_test.h"

namespace lumo::test {

inline std::filesystem::path FillFixture(const std::string& name) {
    return GameFixture("fill/" + name);
}

inline const char* kFillCells = "FillGameRoot/FillGame/board/cell_";
inline const char* kPalette = "FillGameUI/root/m_tfRoot/color_";

struct FillSceneFixture : ModeSceneTest {
    explicit FillSceneFixture(std::filesystem::path assets = FillFixture("two_levels"),
                              GameState firstMode = GameState::Menu)
        : ModeSceneTest(SceneOptions{.firstMode = firstMode}, std::move(assets)) {}
    explicit FillSceneFixture(SceneOptions options,
                              std::filesystem::path assets = FillFixture("two_levels"))
        : ModeSceneTest(options, std::move(assets)) {}

    FillGame& Game() { return *FillGame::I(); }

    // Boots to the menu, then runs the fill game on `levels` straight away, as the director's
    // fill-game start does once its dialogue and tutorial are over.
    void StartFill(std::vector<std::string> levels) {
        FillGame* game = EnterMode<FillGame>("FillGameRoot");
        ASSERT_NE(game, nullptr);
        game->bubbleDelay = FillGameConfig::bubble_delay;
        game->bubbleInterval = FillGameConfig::bubble_itval;
        game->dataAssets = std::move(levels);
        game->StartGame();
    }

    bool ClickCell(int index) {
        return run.D().Click(std::string_view(kFillCells + std::to_string(index)));
    }
    bool Pick(int position) {
        return run.D().Click(std::string_view(kPalette + std::to_string(position)));
    }
    bool WaitForBoard() {
        return run.StepUntil([this] { return !Game().freezeInput; }, 30);
    }
    nlohmann::json FillState() { return run.StateOf("FillGameRoot/FillGame"); }
};

// A level text for the build's board: the header, then the cells from cell 0 on (the rest holes).
inline std::string FillLevel(int finalColor, int steps, const std::string& cells,
                             const std::string& kavo = "kavo",
                             const std::string& bubbles = "fill_hint",
                             const std::string& start = "fill_level_start") {
    return std::to_string(finalColor) + "\n" + std::to_string(steps) + "\n" + start +
           "\nfill_level_win\nfill_level_lose\n" + bubbles + "\nnone\n" + kavo + "\n" + cells;
}

}  // namespace lumo::test
