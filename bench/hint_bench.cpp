// The hint searches on the hardest bundled level of each puzzle, from the level's start where the
// shortest win is longest: the fill level with the most fills (fill_4) and the box level with the
// most moves (box_4). A hint must come within kHintTimeBound (100 ms) on a two-core machine; the
// box figure is a fresh search, without the win a hint before it found.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/box/box_hint.h"
#include "game/box/box_puz_class_data.h"
#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_hint.h"
#include "game/fill/fill_level_state.h"
#include "game/fill/fill_palette.h"
#include "game/scene/fill_game_scene.h"

namespace {

// Generous, so that the figure is the search's own time, not the bound's.
constexpr std::chrono::seconds kUnbounded{60};

std::string ReadLevel(const std::string& file) {
    std::ifstream in(std::filesystem::path(LUMO_SOURCE_DIR) / "assets/external/levels" / file,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_FillHintHardestBundledLevel(benchmark::State& state) {
    lumo::FillGameClassData level;
    if (level.ParseFromData(ReadLevel("fill/fill_4.txt"), lumo::kFillBoardWidth,
                            lumo::kFillBoardHeight)) {
        state.SkipWithError("cannot read fill_4.txt");
        return;
    }
    const lumo::fill::LevelState start =
        lumo::fill::StartState(level, lumo::kFillBoardWidth, lumo::kFillBoardHeight, 0);
    const auto palette = lumo::fill::PaletteFromGrid(level.gridData);
    for (auto _ : state) {
        const lumo::fill::FillHint hint = lumo::fill::NextFillHint(start, palette, kUnbounded);
        if (hint.status != lumo::HintStatus::Found) {
            state.SkipWithError("no hint");
            return;
        }
        benchmark::DoNotOptimize(hint.move);
    }
}
BENCHMARK(BM_FillHintHardestBundledLevel)->Unit(benchmark::kMillisecond);

void BM_BoxHintHardestBundledLevel(benchmark::State& state) {
    lumo::BoxPuzClassData data;
    if (data.ParseFromData(ReadLevel("box/box_4.txt"))) {
        state.SkipWithError("cannot read box_4.txt");
        return;
    }
    const lumo::box::LevelBuild build = lumo::box::BuildLevel(data);
    if (!build.level) {
        state.SkipWithError(build.problem.c_str());
        return;
    }
    lumo::box::BoxHinter hinter;
    for (auto _ : state) {
        hinter.Reset(build.level->board);
        const lumo::box::BoxHint hint = hinter.Next(build.level->pieces, kUnbounded);
        if (hint.status != lumo::HintStatus::Found) {
            state.SkipWithError("no hint");
            return;
        }
        benchmark::DoNotOptimize(hint.direction);
    }
}
BENCHMARK(BM_BoxHintHardestBundledLevel)->Unit(benchmark::kMillisecond);

}  // namespace
