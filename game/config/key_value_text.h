#pragma once
// The line format of every configuration file: "key = value", one pair a line.

#include <optional>
#include <string_view>

#include "game/config/config_values.h"

namespace lumo {

// Adds every pair of `text` to `values` (never clears it). A line that starts with ";" is a
// comment, a blank line is skipped, and a line that does not split into exactly two parts at
// "=" is ignored without a word: the files are hand-written, and a stray line must not stop
// the game. Keys and values are trimmed of Unicode white space; a repeated key collects its
// values in file order.
void ParseKeyValueText(std::string_view text, ConfigValues& values);

// A configuration number: decimal or exponent notation with an optional sign. Anything else,
// including infinities and NaN, reads as 0, which every setting treats as "not set".
float ParseConfigFloat(std::string_view text);
// The same number, or nothing when the text is not one (so a written 0 can be told apart).
std::optional<float> TryParseConfigFloat(std::string_view text);

}  // namespace lumo
