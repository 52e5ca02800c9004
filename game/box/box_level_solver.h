#pragma once
// An exhaustive search for the fewest moves (walks and pushes alike, as the game counts steps)
// that win a box level. It plays through the same rule functions as the game, so a level it
// solves is solved in the game with the same moves.
//
// The search is breadth first over distinct positions (the player's cell and the set of box
// cells). It never lets a box onto a cell from which no goal can be reached, whatever the other
// boxes do; that loses no solution and keeps small levels quick.

#include <cstddef>
#include <functional>
#include <vector>

#include "game/box/box_puz_rules.h"

namespace lumo::box {

struct SolveLimits {
    std::size_t maxPositions = 4'000'000;  // distinct positions kept before giving up
    // Asked now and then; true gives up (a time limit, for tools).
    std::function<bool()> stop;
};

enum class SolveOutcome {
    Solved,      // `moves` is a shortest winning sequence
    Unsolvable,  // every reachable position was seen and none wins
    GaveUp,      // the limit was reached first, or the level is beyond what the search takes
};

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::GaveUp;
    std::vector<Cell> moves;    // directions, in play order, when solved
    std::size_t positions = 0;  // distinct positions seen
};

// The search takes boards with at most 255 enterable cells and at most 7 boxes; anything larger
// gives up at once.
inline constexpr std::size_t kSolverMaxFloorCells = 255;
inline constexpr std::size_t kSolverMaxBoxes = 7;

// The boxes of `start` that stand where no push can ever bring them to a goal, even with every
// other box out of the way (in a corner off the goals, say): such a level cannot be won.
std::vector<Cell> BoxesThatCannotReachAGoal(const Board& board, const Pieces& start);

SolveResult SolveBoxLevel(const Board& board, const Pieces& start, const SolveLimits& limits = {});

}  // namespace lumo::box
