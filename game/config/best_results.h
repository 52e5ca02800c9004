#pragma once
// The fewest steps with which the player has won each level, kept with the preferences under
// "best_steps:" and the level's file name, and the words a win shows about them.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace lumo::best_results {

std::string KeyOf(std::string_view levelFile);

// The stored best, or nothing when none is stored or the stored value is not a step count
// (a hand-edited or damaged file).
std::optional<int> Best(const engine::Preferences& prefs, std::string_view levelFile);

// A win of `levelFile` in `steps`: a new best is written at once, in one atomic store with the
// rest of the progress (the volume and the unlock sets). Returns the best after the win. A win
// without a file name (a level handed over without one) is not kept and returns `steps`.
int RecordWin(engine::Preferences& prefs, std::string_view levelFile, int steps, float volume);

// "最佳：N 步", and beside it "最少：N 步" once the best matches the proven fewest steps.
std::string WinCaption(int best, std::optional<int> fewest);

}  // namespace lumo::best_results
