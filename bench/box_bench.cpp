// What the box board costs: building a 30 x 30 level in the game scene (900 floor cells, the
// boxes and the player created from their templates, the appearing started), and one push,
// both as the rules compute it and as the game starts it (rules, two sounds, the step label,
// the two animations).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "game/basic/active_scene.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_game.h"
#include "game/box/box_puz_rules.h"
#include "game/config/res_utils.h"
#include "game/scene/game_scene.h"

namespace {

using namespace lumo;

// Walls round the edge, a box right of the player near the middle, a goal beyond it, and a
// row of further boxes that stay where they are.
std::string BigLevel(int side) {
    std::string text =
        std::to_string(side) + "\n" + std::to_string(side) + "\nwin\ntime\nbubble\nbgm\n10\n";
    for (int y = 0; y < side; ++y) {
        std::string row(static_cast<std::size_t>(side), '1');
        row.front() = row.back() = 'o';
        if (y == 0 || y == side - 1) row.assign(static_cast<std::size_t>(side), 'o');
        if (y == side / 2) {
            row[2] = 'p';
            row[3] = 'b';
            row[side - 3] = 'g';
        }
        if (y == side / 2 + 3)
            for (int x = 4; x < side - 4; x += 3) row[static_cast<std::size_t>(x)] = 'b';
        if (y == side / 2 + 5)
            for (int x = 4; x < side - 4; x += 3) row[static_cast<std::size_t>(x)] = 'g';
        text += row + "\n";
    }
    return text;
}

engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.assetsRoot = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";
    o.preferencesFile = std::filesystem::temp_directory_path() / "lumo-box-bench-prefs.json";
    o.echoLog = false;
    return o;
}

// The whole game scene booted on the bundled content (so every window and the director are
// there to be found, as in play), with the box mode up on one 30 x 30 level.
struct Stage {
    Stage() : engine(BenchOptions()), driver(engine) {
        ResUtils::ResetStores();
        engine::Scene& scene = engine.GetScene();
        ActiveScene::Set(&scene);
        BuildGameScene(scene);
        for (int i = 0; i < 600 && !ResUtils::loaded; ++i) driver.Step();
        driver.Frames(2);
        scene.Find("MenuRoot")->SetActive(false);
        scene.Find("BoxPuzGameRoot")->SetActive(true);
        game = BoxPuzGame::I();
        game->dataAssets = {BigLevel(30)};
    }
    ~Stage() { ActiveScene::Set(nullptr); }
    void Settle() {
        while (game->freezeInput) driver.Step();
    }
    engine::Engine engine;
    engine::Driver driver;
    BoxPuzGame* game = nullptr;
};

void BM_BoxBuild30x30Board(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.game->LoadClass(0);
        state.PauseTiming();
        stage.driver.Step();  // the old board's objects go at the end of a frame
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 900);
}
BENCHMARK(BM_BoxBuild30x30Board)->Unit(benchmark::kMicrosecond);

void BM_BoxPushInTheGame(benchmark::State& state) {
    Stage stage;
    stage.game->LoadClass(0);
    stage.Settle();
    for (auto _ : state) {
        stage.game->MovePlayer(1, 0);
        state.PauseTiming();
        stage.Settle();
        stage.game->Undo();
        stage.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoxPushInTheGame)->Unit(benchmark::kMicrosecond);

void BM_BoxPushRules(benchmark::State& state) {
    BoxPuzClassData data;
    (void)data.ParseFromData(BigLevel(30));
    const box::LevelStart level = *box::BuildLevel(data).level;
    box::PlayState play = box::StartPlay(level.pieces);
    for (auto _ : state) {
        benchmark::DoNotOptimize(box::TryMove(level.board, play, 1, 0));
        benchmark::DoNotOptimize(box::Undo(play));
    }
}
BENCHMARK(BM_BoxPushRules);

}  // namespace
