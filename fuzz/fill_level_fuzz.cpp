// Fill levels: the level parser, the playability rules and a few moves on what parsed.

#include "fuzz/fuzz_input.h"
#include "game/config/text_bounds.h"
#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_level_state.h"
#include "game/fill/fill_rules.h"

// Parses a level for an 8 x 8 board, drops it if it fails to parse or is unplayable, then plays
// moves and judges the final state. Each move starts from the state the previous one returned.
// Cells go up in sevens and colours stay within 1 to 9: cell 0 gets colour 1, cell 7 colour 8,
// cell 14 colour 6.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kSide = 8;          // the build's board
    constexpr int kPaletteSize = 10;  // colours 1 to 9
    lumo::FillGameClassData level;
    if (level.ParseFromData(lumo::CutLongLines(lumo::fuzz::AsText(data, size), nullptr), kSide,
                            kSide))
        return 0;
    (void)level.GetBubbleDialogueName(0);
    if (lumo::fill::UnplayableReason(level, kPaletteSize)) return 0;
    lumo::fill::LevelState state = lumo::fill::StartState(level, kSide, kSide, 3);
    for (int cell = 0; cell < kSide * kSide && state.remainStep > 0; cell += 7) {
        const lumo::fill::MoveResult result =
            lumo::fill::ApplyMove(state, {cell, 1 + cell % (kPaletteSize - 1)});
        state = result.after;
    }
    (void)lumo::fill::Judge(state);
    return 0;
}
