#pragma once
// Undo and redo for a fill level in play, as plain values: the states before each fill or
// restart, and the states taken back since the last new move. A state carries its steps left,
// so taking a fill back gives its step back; an attempt bought through the retry question
// starts a fresh history, so undo never reaches back past the step it added.

#include <optional>
#include <vector>

#include "game/fill/fill_level_state.h"

namespace lumo::fill {

struct FillHistory {
    std::vector<LevelState> undo;  // oldest first; the last is the state before the latest move
    std::vector<LevelState> redo;  // taken back, the most recently taken back last

    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
};

// A new move (a fill or a restart) left `before`: it can be taken back, and what was taken back
// before it can no longer be made again.
void RecordMove(FillHistory& history, LevelState before);

// The state before the latest move, with `current` kept for redo; nothing at the start.
std::optional<LevelState> UndoMove(FillHistory& history, LevelState current);

// The state the latest undo took back, with `current` kept for undo; nothing after a new move.
std::optional<LevelState> RedoMove(FillHistory& history, LevelState current);

}  // namespace lumo::fill
