#pragma once
// The fill game's hint: the next fill of a shortest win from the board in play, searched by the
// fill solver on the game's own rules within a time bound.

#include <chrono>
#include <vector>

#include "game/basic/hint_search.h"
#include "game/fill/fill_level_state.h"

namespace lumo::fill {

struct FillHint {
    HintStatus status = HintStatus::OutOfTime;
    FillMove move;  // when found: the cell to click and the colour to pour
};

// `palette` is what the player can pick. Only wins within the steps left count: a board that
// needs more fills than are left can no longer be won, and the hint says so.
FillHint NextFillHint(const LevelState& state, const std::vector<int>& palette,
                      std::chrono::steady_clock::duration bound);

}  // namespace lumo::fill
