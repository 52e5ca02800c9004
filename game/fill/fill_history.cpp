/*
 * Moves whole level states between two stacks, so an undo or redo trades the current state for a
 * stored one. The caller must put the returned state into play; when nothing is returned, both
 * stacks are unchanged.
 */
#include "game/fill/fill_history.h"

#include <utility>

namespace lumo::fill {

void RecordMove(FillHistory& history, LevelState before) {
    history.undo.push_back(std::move(before));
    history.redo.clear();
}

std::optional<LevelState> UndoMove(FillHistory& history, LevelState current) {
    if (history.undo.empty()) return std::nullopt;
    LevelState back = std::move(history.undo.back());
    history.undo.pop_back();
    history.redo.push_back(std::move(current));
    return back;
}

std::optional<LevelState> RedoMove(FillHistory& history, LevelState current) {
    if (history.redo.empty()) return std::nullopt;
    LevelState again = std::move(history.redo.back());
    history.redo.pop_back();
    history.undo.push_back(std::move(current));
    return again;
}

}  // namespace lumo::fill
