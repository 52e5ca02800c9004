#pragma once
// Bounds on what content text may hold, generous for anything an author writes and small enough
// that a damaged or hostile file cannot turn into gigabytes of parsed words (a 10 MB line of
// spaces in one "say" used to become 727 MB of empty words).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lumo {

// One line of a script, a level or a configuration file.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
// The levels one mini-game reads, the entries of one list file, the pictures of the gallery.
inline constexpr std::size_t kMaxListEntries = 1000;

// `text` with every line longer than kMaxLineBytes cut to that length (at a character
// boundary); `onCut` is told the number of each line that was cut (counted from 1).
std::string CutLongLines(std::string_view text, const std::function<void(int line)>& onCut);

}  // namespace lumo
