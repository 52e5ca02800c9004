/*
 * Answers from the kept path when the position lies on it, and otherwise searches and replaces
 * that path.
 */
#include "game/box/box_hint.h"

#include <algorithm>

#include "game/box/box_level_solver.h"

namespace lumo::box {

void BoxHinter::Reset(const Board& board) {
    board_ = board;
    positions_.clear();
    moves_.clear();
}

BoxHint BoxHinter::Next(const Pieces& pieces, std::chrono::steady_clock::duration bound) {
    // The solver returns no moves for a won board, so `moves_.front()` below would read an empty
    // vector.
    if (IsWon(board_, pieces)) return {HintStatus::CannotWin, {}};
    const auto on = std::find(positions_.begin(), positions_.end(), pieces);
    if (on != positions_.end())
        return {HintStatus::Found, moves_[static_cast<std::size_t>(on - positions_.begin())]};

    SolveLimits limits;
    limits.stop = StopAfter(bound);
    const SolveResult result = SolveBoxLevel(board_, pieces, limits);
    switch (result.outcome) {
        case SolveOutcome::Solved:
            break;
        case SolveOutcome::Unsolvable:
            return {HintStatus::CannotWin, {}};
        // Reaching the solver's position limit or its board size limits also ends here.
        case SolveOutcome::GaveUp:
            return {HintStatus::OutOfTime, {}};
    }
    // Replaced only after a success, so a failed search leaves the older path usable.
    positions_.clear();
    moves_ = result.moves;
    Pieces walk = pieces;
    for (Cell direction : moves_) {
        // Stored before the move is applied, so the final won position is never kept.
        positions_.push_back(walk);
        ApplyMove(walk, PlanMove(board_, walk, direction));
    }
    return {HintStatus::Found, moves_.front()};
}

}  // namespace lumo::box
