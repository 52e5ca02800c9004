#pragma once
// Decimal numbers read from text, alike on every standard library (some have no floating-point
// std::from_chars). The whole text must be the number, written as std::from_chars reads it in its
// general format: an optional '-', digits with an optional '.' fraction (at least one digit in
// all), an optional exponent "e" or "E" with an optional sign and digits; or, in any letter case,
// "inf", "infinity", "nan" or "nan(" letters, digits and '_' ")". No '+' in front, no blanks, no
// hexadecimal. A number too large for the type, or one that is not zero but would round to zero,
// is refused; one that lands between zero and the smallest normal value is kept as it rounds.

#include <optional>
#include <string_view>

namespace engine {

std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
