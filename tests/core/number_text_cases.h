/*
 * Holds a table of texts with the double and the float each must give, and the comparison that
 * checks one row. Mismatch parses the text both ways, compares each result through SameResult and
 * words any difference through Describe. It returns a string and uses no test framework, so any
 * program can include it and report failures in its own way.
 */
#pragma once
// What engine::ParseDouble and engine::ParseFloat must give for texts the game's files could hold,
// shared by the unit tests and the check that runs the browser build under node. The expected
// values are what the desktop standard library's std::from_chars gives for the same text.

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/number_text.h"

namespace number_text_cases {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal to itself, so results expected to be NaN must go through SameResult and not a
// plain ==.
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The two results are kept apart because float has less range and precision: a text can be a good
// double and still be refused as a float.
struct Case {
    // Only a view: a case built from a std::string must not outlive that string.
    std::string_view text;
    std::optional<double> asDouble;  // nullopt: refused
    std::optional<float> asFloat;
};

// Some rows sit on limits. 16777217 is 2^24 + 1, which float cannot hold, so it rounds to
// 16777216. 3.5e38 is above the largest float, about 3.4028235e38, and is refused instead of
// becoming infinity. 1e-40 is still a subnormal float, while 1e-46 would round to zero and is
// refused. A leading plus, spaces and anything left over after the number refuse the whole text.
inline const Case kCases[] = {
    {"1", 1.0, 1.0f},
    {"-1", -1.0, -1.0f},
    {"1.5", 1.5, 1.5f},
    {"1.", 1.0, 1.0f},
    {".5", 0.5, 0.5f},
    {"-.5", -0.5, -0.5f},
    {"00012", 12.0, 12.0f},
    {"0.1", 0.1, 0.1f},
    {"0.30000000000000004", 0.30000000000000004, 0.3f},
    {"16777217", 16777217.0, 16777216.0f},
    {"123456789012345678901234567890", 1.2345678901234568e29, 1.2345679e29f},
    {"1e5", 1e5, 1e5f},
    {"1e+5", 1e5, 1e5f},
    {"1E-5", 1e-5, 1e-5f},
    {"-0", -0.0, -0.0f},
    {"0e99999", 0.0, 0.0f},
    {"3.4028235e38", 3.4028235e38, 3.4028235e38f},
    {"3.5e38", 3.5e38, std::nullopt},
    {"1e39", 1e39, std::nullopt},
    {"1e-40", 1e-40, 1e-40f},
    {"1e-46", 1e-46, std::nullopt},
    {"1e-310", 1e-310, std::nullopt},
    {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min(), std::nullopt},
    {"2.4703282292062327e-324", std::nullopt, std::nullopt},
    {"1e400", std::nullopt, std::nullopt},
    {"1e-400", std::nullopt, std::nullopt},
    {"1e-99999", std::nullopt, std::nullopt},
    {"1.7976931348623159e308", std::nullopt, std::nullopt},
    {"inf", kInf, std::numeric_limits<float>::infinity()},
    {"-inf", -kInf, -std::numeric_limits<float>::infinity()},
    {"INF", kInf, std::numeric_limits<float>::infinity()},
    {"Infinity", kInf, std::numeric_limits<float>::infinity()},
    {"nan", kNan, std::numeric_limits<float>::quiet_NaN()},
    {"NaN", kNan, std::numeric_limits<float>::quiet_NaN()},
    {"nan(123)", kNan, std::numeric_limits<float>::quiet_NaN()},
    {"nan()", kNan, std::numeric_limits<float>::quiet_NaN()},
    {"", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"+1", std::nullopt, std::nullopt},
    {"+-1", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
    {"e5", std::nullopt, std::nullopt},
    {"1e", std::nullopt, std::nullopt},
    {"1e+", std::nullopt, std::nullopt},
    {"1..2", std::nullopt, std::nullopt},
    {"1e5.5", std::nullopt, std::nullopt},
    {"1,5", std::nullopt, std::nullopt},
    {" 1", std::nullopt, std::nullopt},
    {"1 ", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"infinit", std::nullopt, std::nullopt},
    {"nan(", std::nullopt, std::nullopt},
    {"nan(a-b)", std::nullopt, std::nullopt},
    {"1f", std::nullopt, std::nullopt},
};

template <class T>
bool SameResult(const std::optional<T>& got, const std::optional<T>& want) {
    if (got.has_value() != want.has_value()) return false;
    if (!got) return true;
    // Any NaN matches any other, whatever its payload or sign.
    if (std::isnan(*want)) return std::isnan(*got);
    // -0.0 == 0.0 holds, so the sign bit is compared too; without it "-0" could lose its sign
    // unnoticed.
    return *got == *want && std::signbit(*got) == std::signbit(*want);
}

template <class T>
std::string Describe(const std::optional<T>& v) {
    if (!v) return "refused";
    std::ostringstream s;
    // max_digits10 is 17 for double and 9 for float, enough to tell any two different values
    // apart. At the default six digits 0.30000000000000004 would print as 0.3.
    s.precision(std::numeric_limits<T>::max_digits10);
    s << *v;
    return s.str();
}

// Empty when the case holds; otherwise what differs.
inline std::string Mismatch(const Case& c) {
    std::string out;
    const std::optional<double> d = engine::ParseDouble(c.text);
    const std::optional<float> f = engine::ParseFloat(c.text);
    // Both types are always checked, so one message can report a double and a float difference
    // together.
    if (!SameResult(d, c.asDouble))
        out += "double: got " + Describe(d) + ", want " + Describe(c.asDouble) + "; ";
    if (!SameResult(f, c.asFloat))
        out += "float: got " + Describe(f) + ", want " + Describe(c.asFloat) + "; ";
    return out;
}

}  // namespace number_text_cases
