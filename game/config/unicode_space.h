#pragma once
// White space as Unicode defines it, for trimming keys and values that content authors type:
// Chinese keyboards produce the ideographic space, Windows editors the carriage return.

#include <string_view>

namespace lumo {

// The code points with the Unicode White_Space property.
bool IsUnicodeWhiteSpace(char32_t c);

// `text` without leading and trailing white space. Bytes that are not valid UTF-8 are never
// white space, so a damaged file keeps its damage visible instead of losing it silently.
std::string_view TrimUnicodeWhiteSpace(std::string_view text);

}  // namespace lumo
