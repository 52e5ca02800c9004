#pragma once
// Reading the small hand-written text formats of the game's content (level files, stored word
// lists): lines without carriage returns, fields split at a separator with empty fields kept,
// and whole numbers written by people.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// `text` cut at every `separator`; empty pieces stay, so "a  b" gives three pieces.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator);

// The lines of `text` with every carriage return removed (so Windows line ends read like Unix
// ones), cut at every line feed; empty lines stay, including the one after a final line feed.
std::vector<std::string> SplitLinesDroppingCarriageReturns(std::string_view text);

// A name written on a header line of a level, without the blanks around it: a blank left at
// the end of a line is invisible in an editor and must not make the name miss its dialogue or
// music (the settings files' values are trimmed the same way).
std::string HeaderName(std::string_view line);
// The names of a header line, split at single spaces (an empty name stays between two spaces),
// each without the blanks around it; the line's own blanks at either end make no names.
std::vector<std::string> HeaderNames(std::string_view line);

// A decimal whole number that fits 32 bits, with blanks (space, tab) around it and an optional
// sign; nothing when anything else is in the text.
std::optional<int> ParseWrittenInt(std::string_view text);

}  // namespace lumo
