// What one frame of the rhythm game costs on the real game scene with a busy lane: 64 live
// beats (a chart of 30 beats a second keeps that many on the way, and each frame misses and
// fades one or two) and 16 running note and heart effects, with the update alone (a headless
// run) and with the frame drawn by the headless software renderer (what a window pays).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/object.h"
#include "game/config/res_utils.h"
#include "game/music/music_game.h"
#include "game/scene/game_scene.h"

namespace {

using namespace lumo;

constexpr int kEffectPairs = 8;  // a note and a heart each

engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.assetsRoot = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";
    o.preferencesFile = std::filesystem::temp_directory_path() / "lumo-music-bench-prefs.json";
    o.echoLog = false;
    return o;
}

std::size_t LiveEffects(engine::Engine& engine) {
    std::size_t n = 0;
    for (const char* spawn :
         {"MusicGameRoot/MusicGame/noteSpawnPoint", "MusicGameRoot/MusicGame/heartSpawnPoint"})
        if (engine::Object* point = engine.GetScene().Find(spawn)) n += point->ChildCount();
    return n;
}

struct Lane {
    explicit Lane(bool draw) : engine(BenchOptions()) {
        ResUtils::ResetStores();
        if (draw) {
            std::string error;
            renderer = engine::platform::SdlRenderer::Offscreen(1280, 720, error);
            if (renderer) {
                engine.GetViewport().Resize({1280, 720}, {1280, 720});
                engine.AttachRenderer(renderer.get());
            }
        }
        engine.LoadScene([](engine::Scene& s) { BuildGameScene(s); });
        for (int i = 0; i < 600 && !ResUtils::loaded; ++i)
            engine.Frame(engine::Engine::kHeadlessStep);
        engine.GetScene().Find("MenuRoot")->SetActive(false);
        engine.GetScene().Find("MusicGameRoot")->SetActive(true);
        MusicGame* game = MusicGame::I();
        game->class1Text = "30\n" + std::string(30 * 3600, '1');  // an hour of beats
        game->chance_to_heart = 100;
        game->StartGame();
        // The half-second wait, then two seconds for the lane to fill.
        for (int i = 0; i < 180; ++i) engine.Frame(engine::Engine::kHeadlessStep);
    }
    ~Lane() {
        engine.AttachRenderer(nullptr);
        ResUtils::ResetStores();
    }
    // Tops the effects up to 16 whenever some have ended (each lives one second).
    void KeepEffects() {
        while (LiveEffects(engine) + 2 <= 2 * kEffectPairs) MusicGame::I()->SpawnNoteEffect();
    }
    void Frame() {
        engine.Frame(engine::Engine::kHeadlessStep);
        if (renderer) engine.Render();
    }
    engine::Engine engine;
    std::unique_ptr<engine::platform::SdlRenderer> renderer;
};

void RunLane(benchmark::State& state, bool draw) {
    Lane lane(draw);
    if (draw && !lane.renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    lane.KeepEffects();
    std::size_t beats = 0, effects = 0;
    for (auto _ : state) {
        if (LiveEffects(lane.engine) < 2 * kEffectPairs) {
            state.PauseTiming();
            lane.KeepEffects();
            state.ResumeTiming();
        }
        lane.Frame();
        beats += MusicGame::I()->beats.size();
        effects += LiveEffects(lane.engine);
    }
    state.counters["liveBeats"] =
        static_cast<double>(beats) / static_cast<double>(state.iterations());
    state.counters["effects"] =
        static_cast<double>(effects) / static_cast<double>(state.iterations());
}

void BM_RhythmFrame64Beats16Effects(benchmark::State& state) {
    RunLane(state, false);
}
BENCHMARK(BM_RhythmFrame64Beats16Effects)->Unit(benchmark::kMicrosecond);

void BM_RhythmFrame64Beats16EffectsDrawn(benchmark::State& state) {
    RunLane(state, true);
}
BENCHMARK(BM_RhythmFrame64Beats16EffectsDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
