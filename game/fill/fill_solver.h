#pragma once
// The fewest fills that win a colour-fill board, found by exact search over the game's own rules
// (SpreadWaves, JudgeBoard). The content checker proves level budgets with it; the game can ask
// it for a hint.
//
// The search is iterative deepening with two admissible bounds: every colour other than the
// final one that is still on the board needs at least one fill of its own to disappear, and one
// fill shortens any path between two regions by at most two regions, so a board whose region
// graph has diameter D needs at least ceil(D / 2) fills.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/fill/fill_level_state.h"

namespace lumo::fill {

enum class FillSolveStatus {
    Solved,      // `moves` is a shortest winning sequence
    Unwinnable,  // no sequence of fills wins (the final colour cannot be picked)
    NotProven,   // the search stopped at its limit before it found the optimum
};

struct FillSolveResult {
    FillSolveStatus status = FillSolveStatus::NotProven;
    std::vector<FillMove> moves;
    // The fewest fills that can still win, as far as the search got: past maxDepth when every
    // sequence up to it has been tried.
    int lowerBound = 0;
    std::uint64_t nodes = 0;  // boards looked at
};

struct FillSolveLimits {
    std::uint64_t maxNodes = 50'000'000;
    int maxDepth = 64;
    // Asked now and then; true stops the search with NotProven.
    std::function<bool()> stop;
};

// `palette` is what the player can pick (the colours on the starting board); a fill recolours the
// clicked cell's region and costs a step only when the colour differs, as in the game.
FillSolveResult SolveFillBoard(const std::vector<int>& board, int width, int height, int finalColor,
                               const std::vector<int>& palette, const FillSolveLimits& limits = {});

// The board after one fill, applied exactly as the game applies it.
std::vector<int> ApplyFill(const std::vector<int>& board, int width, int height, FillMove move);

}  // namespace lumo::fill
