// Box levels: the level parser, the step lookups and a walk over what parsed.

#include <limits>

#include "fuzz/fuzz_input.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_rules.h"
#include "game/config/text_bounds.h"

// Parses a level and stops if that reports an error or no level can be built from it. Otherwise it
// looks up steps from 0 to the largest int, tries a fixed list of moves, and undoes them until
// Undo returns false. The win check therefore runs on the position left after undoing, not on the
// one the moves reached.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumo::BoxPuzClassData level;
    if (level.ParseFromData(lumo::CutLongLines(lumo::fuzz::AsText(data, size), nullptr))) return 0;
    for (int step : {0, 1, level.bestStep, 100000, std::numeric_limits<int>::max()}) {
        (void)level.GetRangeIndex(step);
        (void)level.GetStepBubbleByStep(step);
    }
    (void)level.GetWinDialogue(-1);
    (void)level.GetBubbleDialogue(7);
    const lumo::box::LevelBuild build = lumo::box::BuildLevel(level);
    if (!build.level) return 0;
    lumo::box::PlayState play = lumo::box::StartPlay(build.level->pieces);
    const int moves[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {1, 0}, {0, -1}};
    for (const auto& move : moves)
        (void)lumo::box::TryMove(build.level->board, play, move[0], move[1]);
    while (lumo::box::Undo(play)) {
    }
    (void)lumo::box::IsWon(build.level->board, play.pieces);
    return 0;
}
