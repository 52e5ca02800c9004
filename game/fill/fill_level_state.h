#pragma once
// A fill level in play as a plain value: the board, the colour to reach and the steps left.
// A move (a colour poured on a cell) is applied by a pure function that returns the next state,
// the waves in which the colour spread, and the verdict. FillGame keeps one of these as the
// truth of the level and only shows it; a solver can search over these values without a scene.

#include <vector>

#include "game/fill/fill_rules.h"

namespace lumo {
class FillGameClassData;
}

namespace lumo::fill {

struct LevelState {
    int width = 0;
    int height = 0;
    std::vector<int> board;  // colour indices in reading order; kHole for holes
    int finalColor = 0;
    int remainStep = 0;
    bool operator==(const LevelState&) const = default;
};

// Pours `color` on the region of the cell at `cell` (reading order); the solver's moves too.
struct FillMove {
    int cell = 0;
    int color = 0;
    bool operator==(const FillMove&) const = default;
};

struct MoveResult {
    // False when the move costs no step (a hole, a cell outside the board, or a cell that
    // already has the colour); `after` is then the state as it was and nothing spread.
    bool spent = false;
    LevelState after;
    std::vector<std::vector<int>> waves;  // the recoloured cells, wave by wave (SpreadWaves)
    FillOutcome outcome = FillOutcome::Continue;
};

// The state a level starts in, with `extraSteps` on top of its own budget.
LevelState StartState(const FillGameClassData& level, int width, int height, int extraSteps);

// Won, lost or still going (JudgeBoard on the state).
FillOutcome Judge(const LevelState& state);

MoveResult ApplyMove(const LevelState& state, FillMove move);
// The same, reusing `scratch` for the spread search.
MoveResult ApplyMove(const LevelState& state, FillMove move, SpreadScratch& scratch);

}  // namespace lumo::fill
