#pragma once
// The box game's tests on the real game scene (the shared ModeSceneTest), booted from the small
// fixture content of tests/fixtures/box, with the words the box tests speak: start the game on
// given levels, press a direction, wait for the board, read the game's dumped state, count the
// sounds playing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/input/key.h"
#include "game/box/box_puz_game.h"
#include "game/box/box_puz_grid.h"
#include "game/box/box_puz_player.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/director/ge.h"
#include "tests/box/box_level_text.h"
#include "tests/support/mode_scene_test.h"

namespace lumo::test {

inline const char* kBoxGame = "BoxPuzGameRoot/BoxPuzGame";
inline const char* kBoxArrows = "BoxPuzGameUI/root/m_goMobileRoot/";
inline const char* kBoxButtons = "BoxPuzGameUI/root/buttons/";

struct BoxSceneTest : ModeSceneTest {
    explicit BoxSceneTest(SceneOptions options = {},
                          std::filesystem::path assets = GameFixture("box/two_levels"))
        : ModeSceneTest(options, std::move(assets)) {}

    BoxPuzGame& Game() { return *BoxPuzGame::I(); }

    // Boots to the menu, then runs the box game on `levels` straight away, as the director's
    // box-game start does once its dialogue and tutorial are over.
    void StartBox(std::vector<std::string> levels) {
        BoxPuzGame* game = EnterMode<BoxPuzGame>("BoxPuzGameRoot");
        ASSERT_NE(game, nullptr);
        game->bubbleDelay = BoxPuzGameConfig::bubble_delay;
        game->bubbleInterval = BoxPuzGameConfig::bubble_itval;
        game->dataAssets = std::move(levels);
        game->StartGame();
    }

    bool WaitForBoard() {
        return run.StepUntil([this] { return !Game().freezeInput; }, 5);
    }
    // One press of a key, then the board settles.
    bool Press(engine::Key key) {
        run.D().PressKey(key);
        return WaitForBoard();
    }
    bool Arrow(const std::string& name) {
        const bool clicked = run.D().Click(std::string_view(kBoxArrows + name));
        return clicked && WaitForBoard();
    }
    nlohmann::json BoxState() { return run.StateOf(kBoxGame); }
    // How many one-shot copies of the named sound are playing now.
    int Playing(const std::string& sound) {
        int n = 0;
        ClipRef clip = ResUtils::LoadSFX(sound);
        for (auto& child : GE::I()->GetObject().Children())
            if (child->Name() == "sfxTemplate" && child->ActiveSelf())
                if (auto* source = child->GetComponent<engine::AudioSource>())
                    if (source->Clip() == clip) ++n;
        return n;
    }
    static nlohmann::json CellAt(int x, int y) { return nlohmann::json::array({x, y}); }
};

}  // namespace lumo::test
