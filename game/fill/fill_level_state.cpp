/*
 * Builds a level's first state and each later one as new values, leaving the input state as it
 * was. ApplyMove copies the state, rejects clicks that cost nothing, spreads over the old board,
 * recolours the copy, takes one step and judges the result.
 */
#include "game/fill/fill_level_state.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "game/fill/fill_game_class_data.h"

namespace lumo::fill {

LevelState StartState(const FillGameClassData& level, int width, int height, int extraSteps) {
    LevelState state;
    state.width = width;
    state.height = height;
    state.board = level.gridData;
    state.finalColor = level.finalColorIndex;
    // Retries add a step each; however many there were, the sum stays an int.
    state.remainStep = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(level.maxStep) + extraSteps, 0, std::numeric_limits<int>::max()));
    return state;
}

FillOutcome Judge(const LevelState& state) {
    return JudgeBoard(state.board, state.finalColor, state.remainStep);
}

MoveResult ApplyMove(const LevelState& state, FillMove move, SpreadScratch& scratch) {
    MoveResult result;
    result.after = state;
    // Tested first because the || below then skips the board read for a cell outside it.
    const bool inside = move.cell >= 0 && static_cast<std::size_t>(move.cell) < state.board.size();
    if (!inside || !ClickStartsFill(state.board[static_cast<std::size_t>(move.cell)], move.color))
        return result;
    SpreadWaves(state.board, state.width, state.height, move.cell, result.waves, scratch);
    for (const std::vector<int>& wave : result.waves)
        for (int index : wave) result.after.board[static_cast<std::size_t>(index)] = move.color;
    --result.after.remainStep;
    result.spent = true;
    // Judged after the step is taken: a last step that leaves a wrong colour gives Lose, one that
    // finishes the board gives Win.
    result.outcome = Judge(result.after);
    return result;
}

MoveResult ApplyMove(const LevelState& state, FillMove move) {
    SpreadScratch scratch;
    return ApplyMove(state, move, scratch);
}

}  // namespace lumo::fill
