// The searches behind the content checker's proofs (and later the puzzles' hints): the fewest
// moves of a 10 x 10 box level with four boxes, and the fewest fills of each bundled fill level.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/box/box_level_solver.h"
#include "game/box/box_puz_class_data.h"
#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_palette.h"
#include "game/fill/fill_solver.h"
#include "game/scene/fill_game_scene.h"

namespace {

// A store room of 10 x 10 cells: four boxes to bring to four goals in the middle.
constexpr const char* kBoxLevel =
    "10\n10\nwin\ntime\n\n\n1\n"
    "oooooooooo\n"
    "o11111111o\n"
    "o1b1oo1b1o\n"
    "o11gg1111o\n"
    "o1o11o1o1o\n"
    "o11gg11p1o\n"
    "o1b1o11b1o\n"
    "o11111111o\n"
    "o111o1111o\n"
    "oooooooooo\n";

// Parsing and building happen once, before the timed loop. Each iteration then searches again from
// the same starting board and pieces, so the figure is the search alone.
void BM_BoxSolverTenByTenFourBoxes(benchmark::State& state) {
    lumo::BoxPuzClassData data;
    // A value here is the parser's error message; an empty result means the level was read.
    if (auto bad = data.ParseFromData(kBoxLevel)) {
        state.SkipWithError(bad->c_str());
        return;
    }
    const lumo::box::LevelBuild build = lumo::box::BuildLevel(data);
    std::size_t moves = 0, positions = 0;
    for (auto _ : state) {
        const auto result = lumo::box::SolveBoxLevel(build.level->board, build.level->pieces);
        // A search that ends any other way stops the run, so its time can't pass for that of a
        // proof.
        if (result.outcome != lumo::box::SolveOutcome::Solved) {
            state.SkipWithError("not solved");
            return;
        }
        // Overwritten rather than summed, so the counters describe one search however many
        // iterations run.
        moves = result.moves.size();
        positions = result.positions;
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_BoxSolverTenByTenFourBoxes)->Unit(benchmark::kMillisecond);

// A file that can't be opened yields an empty string, not an error; judging the text is left to
// the parser. Binary mode keeps the line endings as they are stored.
std::string ReadLevel(const std::string& file) {
    std::ifstream in(std::filesystem::path(LUMO_SOURCE_DIR) / "assets/external/levels/fill" / file,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The benchmark argument picks the file: 3 reads fill_3.txt.
void BM_FillSolverBundledLevel(benchmark::State& state) {
    const std::string file = "fill_" + std::to_string(state.range(0)) + ".txt";
    lumo::FillGameClassData level;
    // As with the box level, a true result means the parse failed.
    if (level.ParseFromData(ReadLevel(file), lumo::kFillBoardWidth, lumo::kFillBoardHeight)) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    // Derived once from the untouched starting grid, so its cost stays out of the timing.
    const auto palette = lumo::fill::PaletteFromGrid(level.gridData);
    std::size_t fills = 0, nodes = 0;
    for (auto _ : state) {
        const auto result =
            lumo::fill::SolveFillBoard(level.gridData, lumo::kFillBoardWidth,
                                       lumo::kFillBoardHeight, level.finalColorIndex, palette);
        fills = result.moves.size();
        nodes = result.nodes;
    }
    state.counters["fills"] = static_cast<double>(fills);
    state.counters["boards"] = static_cast<double>(nodes);
}
// DenseRange includes both ends, giving levels 1, 2, 3 and 4 a result each; a further level file
// is measured only once this range covers it.
BENCHMARK(BM_FillSolverBundledLevel)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
