#pragma once
// Readable names that stay the same from run to run for value-parameterised tests. A case type
// that gtest cannot print is listed as its raw bytes (pointers included, which differ on every
// run), so every case type has a PrintTo and every suite a name generator:
//
//   struct ParseCase { std::string name; ... };
//   void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
//   INSTANTIATE_TEST_SUITE_P(Lines, KeyValueParse, testing::Values(...), ByCaseName{});

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace lumo::test {

// A valid test name for `text`: its runs of letters and digits, each capitalised and joined
// ("five lines, two taken" -> "FiveLinesTwoTaken"); "Empty" when there are none.
inline std::string TestNameOf(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (char c : text) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (c == '\'') continue;  // "stream's" stays one word
        if (!alnum) {
            wordStart = true;
            continue;
        }
        name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return name.empty() ? "Empty" : name;
}

// Names each test after its case's `name` member.
struct ByCaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return TestNameOf(info.param.name);
    }
};

// Names each test after its plain-number case: ByNumber{"Seed"} gives "Seed3",
// ByNumber{"", "Hz"} gives "48000Hz" (in parentheses inside the instantiation macro).
struct ByNumber {
    const char* prefix = "";
    const char* suffix = "";
    template <class Number>
    std::string operator()(const testing::TestParamInfo<Number>& info) const {
        return prefix + std::to_string(info.param) + suffix;
    }
};

}  // namespace lumo::test
