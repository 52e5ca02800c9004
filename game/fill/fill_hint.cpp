/*
 * Turns one bounded solver run into a hint: the first fill of the win it found, a verdict that no
 * win is left, or out of time.
 */
#include "game/fill/fill_hint.h"

#include "game/fill/fill_solver.h"

namespace lumo::fill {

FillHint NextFillHint(const LevelState& state, const std::vector<int>& palette,
                      std::chrono::steady_clock::duration bound) {
    FillSolveLimits limits;
    limits.stop = StopAfter(bound);
    // The solver tries budgets up to this depth. With 3 steps left, a lowerBound of 4 means
    // budgets up to 3 are ruled out.
    limits.maxDepth = state.remainStep;
    const FillSolveResult result =
        SolveFillBoard(state.board, state.width, state.height, state.finalColor, palette, limits);
    switch (result.status) {
        case FillSolveStatus::Solved:
            if (result.moves.empty()) return {HintStatus::CannotWin, {}};  // already won
            return {HintStatus::Found, result.moves.front()};
        case FillSolveStatus::Unwinnable:
            return {HintStatus::CannotWin, {}};
        case FillSolveStatus::NotProven:
            // Every sequence of fills the steps left allow was tried, and none wins.
            if (result.lowerBound > state.remainStep) return {HintStatus::CannotWin, {}};
            break;
    }
    return {HintStatus::OutOfTime, {}};
}

}  // namespace lumo::fill
