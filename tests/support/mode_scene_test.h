#pragma once
// The base of the mini-games' scene tests (tests/fill, tests/box, tests/music): the real game
// scene through a GameRun on a fixture folder, and the one way these tests open a mode without
// its start dialogue and tutorial. Each family's fixture adds its own words on top.

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/scene/object.h"
#include "game/config/res_utils.h"
#include "tests/support/game_run.h"

namespace lumo::test {

struct ModeSceneTest : ::testing::Test {
    GameRun run;

    ModeSceneTest(SceneOptions options, std::filesystem::path assets)
        : run(options, std::move(assets)) {}

    // Boots until the start-up loading has run, then leaves the menu for the mode whose root is
    // `rootPath`, as the director's start does once the mode's dialogue and tutorial are over.
    // Returns the mode's game object (its singleton), ready for the settings the director hands
    // over and its StartGame; null, and the test failed, when the scene has none.
    template <class Game>
    Game* EnterMode(std::string_view rootPath) {
        if (!run.StepUntil([] { return ResUtils::loaded; }, 30)) {
            ADD_FAILURE() << "the start-up loading never ended";
            return nullptr;
        }
        run.Step(2);
        engine::Object* menu = run.Find("MenuRoot");
        engine::Object* root = run.Find(rootPath);
        if (!menu || !root) {
            ADD_FAILURE() << "no menu root or no " << rootPath;
            return nullptr;
        }
        menu->SetActive(false);  // and with it the menu's window
        root->SetActive(true);
        Game* game = Game::I();
        if (!game) ADD_FAILURE() << "no game object under " << rootPath;
        return game;
    }
};

}  // namespace lumo::test
