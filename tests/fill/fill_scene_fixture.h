#pragma once
// The real game scene, for the fill game's scene tests and play test, booted from the small
// fixture content of tests/fixtures/fill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/basic/active_scene.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/director/ge.h"
#include "game/fill/fill_game.h"
#include "game/fill/fill_game_grid.h"
#include "game/scene/fill_game_scene.h"
#include "game/scene/game_scene.h"
#include "tests/support/test_engine.h"

namespace lumo::test {

inline std::filesystem::path FillFixture(const std::string& name) {
    return std::filesystem::path(LUMO_TEST_FIXTURES) / "fill" / name;
}

inline const char* kFillCells = "FillGameRoot/FillGame/board/cell_";
inline const char* kPalette = "FillGameUI/root/m_tfRoot/color_";

struct FillSceneTest : ::testing::Test {
    TestEngine t;

    explicit FillSceneTest(std::filesystem::path assets = FillFixture("two_levels"),
                           GameState firstMode = GameState::Menu)
        : t(std::move(assets)) {
        ResUtils::ResetStores();
        SceneOptions options;
        options.firstMode = firstMode;
        t.engine->LoadScene([options](engine::Scene& s) { BuildGameScene(s, options); });
    }
    ~FillSceneTest() override {
        t.engine->GetScene().DestroyAll();
        ActiveScene::Set(nullptr);
        ResUtils::ResetStores();
    }

    FillGame& Game() { return *FillGame::I(); }
    engine::Driver& Drive() { return *t.driver; }
    void Seconds(double s) { t.driver->WaitSeconds(s); }
    bool DialogueShown() { return DialogueUI::I() && DialogueUI::I()->IsShown(); }

    // Steps until `done` holds, at most `limit` simulated seconds; false when it never did.
    template <class F>
    bool WaitUntil(F done, double limit = 30) {
        for (int frames = 0; frames < static_cast<int>(limit * 60); ++frames) {
            if (done()) return true;
            t.Step();
        }
        return done();
    }

    // Clicks through the open dialogue until it ends, and not a frame longer: the next one may
    // open within the same frame (a routine waiting on this one starts it), and that one is left
    // for the caller to see.
    bool FinishDialogue() {
        if (!DialogueShown()) return true;
        YieldHandle current = DialogueUI::I()->m_yieldOperationHandle;
        auto over = [&] { return !DialogueShown() || !current || current->IsDone(); };
        for (int i = 0; i < 40 && !over(); ++i) {
            Drive().Click(std::string_view("DialogueUI/root/m_btnScreen"));
            for (int f = 0; f < 18 && !over(); ++f) t.Step();
        }
        return over();
    }

    // Boots to the menu, then runs the fill game on `levels` straight away, as the director's
    // fill-game start does once its dialogue and tutorial are over.
    void StartFill(std::vector<std::string> levels) {
        ASSERT_TRUE(WaitUntil([] { return ResUtils::loaded; }));
        t.Step(2);
        engine::Object* root = t.scene().Find("FillGameRoot");
        ASSERT_NE(root, nullptr);
        t.scene().Find("MenuRoot")->SetActive(false);  // and with it the menu's window
        root->SetActive(true);
        FillGame* game = FillGame::I();
        ASSERT_NE(game, nullptr);
        game->bubbleDelay = FillGameConfig::bubble_delay;
        game->bubbleInterval = FillGameConfig::bubble_itval;
        game->dataAssets = std::move(levels);
        game->StartGame();
    }

    bool ClickCell(int index) {
        return Drive().Click(std::string_view(kFillCells + std::to_string(index)));
    }
    bool Pick(int position) {
        return Drive().Click(std::string_view(kPalette + std::to_string(position)));
    }
    bool WaitForBoard() {
        return WaitUntil([this] { return !Game().freezeInput; });
    }

    nlohmann::json FillState() {
        nlohmann::json dump = t.engine->DumpScene();
        for (auto& o : dump["objects"])
            if (o["path"] == "FillGameRoot/FillGame") return o["state"];
        return {};
    }
    bool LogHas(const std::string& text) {
        for (auto& line : t.engine->GetLog().Captured())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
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
