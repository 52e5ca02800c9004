// The search behind one fill: which cells a click reaches and in which waves. The waves
// themselves are animated over seconds; this is only the work done before the first one shows.

#include <benchmark/benchmark.h>

#include <vector>

#include "game/fill/fill_rules.h"

namespace {

// A 100 x 100 board of one colour: a single region of 10,000 cells, from the centre.
void BM_FillSpreadOneRegion(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<int> board(static_cast<std::size_t>(side * side), 1);
    const int start = side / 2 + (side / 2) * side;
    std::vector<std::vector<int>> waves;
    lumo::fill::SpreadScratch scratch;
    for (auto _ : state) {
        lumo::fill::SpreadWaves(board, side, side, start, waves, scratch);
        benchmark::DoNotOptimize(waves.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_FillSpreadOneRegion)->Arg(100);

// The same through the allocating form that a single click uses.
void BM_FillSpreadOneRegionFresh(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<int> board(static_cast<std::size_t>(side * side), 1);
    const int start = side / 2 + (side / 2) * side;
    for (auto _ : state) {
        auto waves = lumo::fill::SpreadWaves(board, side, side, start);
        benchmark::DoNotOptimize(waves.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_FillSpreadOneRegionFresh)->Arg(100);

}  // namespace
