#pragma once
// What the puzzles' hints share: how a search for the next move ended, and the time a search
// may take inside one frame. A hint is searched on the frame it is asked for, so the bound is
// what keeps the game from freezing on a board too hard to search in time.

#include <chrono>
#include <functional>

namespace lumo {

enum class HintStatus {
    Found,      // the next move of a shortest win
    CannotWin,  // no move wins from here
    OutOfTime,  // the search hit its bound first
};

inline constexpr std::chrono::milliseconds kHintTimeBound{100};

// The hint line when no move can be shown.
inline constexpr const char* kHintOutOfTimeNote = "提示：一时算不出来，再试一次吧";
inline constexpr const char* kHintCannotWinNote = "提示：从这里赢不了了，试试撤销或重来";

// A stop test for the solvers' limits that turns true once `bound` has passed from now.
inline std::function<bool()> StopAfter(std::chrono::steady_clock::duration bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    return [deadline] { return std::chrono::steady_clock::now() >= deadline; };
}

}  // namespace lumo
