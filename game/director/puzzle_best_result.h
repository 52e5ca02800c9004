#pragma once
// What both puzzles do with a won board's steps: keep them as the level's best result (under the
// level's file, in one store with the rest of the progress) and say on the win how they stand.
// Both puzzles call it here so their wins are kept and read alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Preferences;
}

namespace lumo {

// The file of level `index` in play order (`files` as the director hands them over), or empty
// when the level came without one.
std::string LevelFileAt(const std::vector<std::string>& files, int index);

// A win of `levelFile` in `steps`, on a board whose key (level_optima.h) is `boardKey`: a new
// best is stored at once, with the director's volume. Returns what the win shows, "最佳：N 步"
// with "最少：N 步" beside it once the proven fewest are matched; nothing for a level without a
// file, which keeps no result.
std::optional<std::string> RecordBestResult(engine::Preferences& prefs, std::string_view levelFile,
                                            int steps, std::uint64_t boardKey);

}  // namespace lumo
