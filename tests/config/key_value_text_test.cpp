// The line format of configuration files and the white space it trims.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/config/key_value_text.h"
#include "game/config/unicode_space.h"
#include "tests/support/param_names.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Copies the values into a plain list in the order they iterate, so the cases can check the order
// of the keys as well as their values.
Pairs Parse(const std::string& text) {
    lumo::ConfigValues values;
    lumo::ParseKeyValueText(text, values);
    return Pairs(values.begin(), values.end());
}

struct ParseCase {
    const char* name;
    std::string text;
    Pairs expected;
};
// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyValueParse, KeepsOnlyWellFormedPairs) {
    // The whole result is compared, so a pair that should have been dropped fails the case just as
    // a missing one does.
    EXPECT_EQ(Parse(GetParam().text), GetParam().expected) << GetParam().name;
}

// In the first case "a = 1" and "a=x" are taken and gather under one key, while the comment, the
// line with two equals signs and the blank line are dropped. A semicolon starts a comment only as
// the very first character; after a blank it belongs to the key. A key stays at the place of its
// first line, so z comes before a although its second value follows later.
INSTANTIATE_TEST_SUITE_P(
    Lines, KeyValueParse,
    ::testing::Values(
        ParseCase{"five lines, two taken", "a = 1\n;b=2\na=x\nc=d=e\n   ", {{"a", {"1", "x"}}}},
        ParseCase{"CR LF parses like LF", "a = 1\r\nb=2\r\n", {{"a", {"1"}}, {"b", {"2"}}}},
        ParseCase{"blank before ; is no comment", " ;b = 2", {{";b", {"2"}}}},
        ParseCase{"no equals sign is ignored", "just words\nk=v", {{"k", {"v"}}}},
        ParseCase{"nothing after = stores an empty value", "k =\nk=  \t", {{"k", {"", ""}}}},
        ParseCase{"a leading = stores under the empty key", "= v", {{"", {"v"}}}},
        ParseCase{
            "repeated keys keep file order", "z=1\na=2\nz=3", {{"z", {"1", "3"}}, {"a", {"2"}}}},
        ParseCase{"keys are case-sensitive", "K=1\nk=2", {{"K", {"1"}}, {"k", {"2"}}}},
        ParseCase{"ideographic space, tab and NBSP are trimmed",
                  "\u3000key\t=\u00a0值\u3000\u2003",
                  {{"key", {"值"}}}},
        ParseCase{"a line of ideographic spaces is blank", "\u3000\u3000\r\nk=v", {{"k", {"v"}}}},
        ParseCase{"inner white space stays", "a b = c  d", {{"a b", {"c  d"}}}},
        ParseCase{"a text without a final newline", "k=v", {{"k", {"v"}}}},
        ParseCase{"broken UTF-8 is kept, not trimmed away", "k=\xff ", {{"k", {"\xff"}}}}),
    lumo::test::ByCaseName{});

struct TrimCase {
    const char* name;
    std::string in, out;
};
void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << c.name;
}

class UnicodeTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(UnicodeTrim, RemovesWhiteSpaceAtBothEndsOnly) {
    // The two fields are the text before and after trimming; where they are equal, nothing may be
    // removed.
    EXPECT_EQ(lumo::TrimUnicodeWhiteSpace(GetParam().in), GetParam().out);
}

// The spaces are several bytes long in UTF-8, so trimming has to go by whole characters. The last
// case holds the first two of the three bytes of U+3000 and must be left alone, since no complete
// space is there.
INSTANTIATE_TEST_SUITE_P(
    Spaces, UnicodeTrim,
    ::testing::Values(TrimCase{"Nothing", "", ""}, TrimCase{"AsciiSpaces", " \t\r\n\v\f", ""},
                      TrimCase{"NextLineAndNoBreakSpace", "\u0085x\u00a0", "x"},
                      TrimCase{"OghamEnAndHairSpaces", "\u1680\u2000\u200ax\u2028", "x"},
                      TrimCase{"IdeographicAndNarrowSpaces", "\u2029\u202f\u205f\u3000x", "x"},
                      // zero width: not White_Space
                      TrimCase{"ZeroWidthSpaceStays", "\u200bx\u200b", "\u200bx\u200b"},
                      TrimCase{"ByteOrderMarkStays", "\ufeffx", "\ufeffx"},
                      TrimCase{"InnerSpaceStays", "中 文", "中 文"},
                      // a cut-off ideographic space
                      TrimCase{"CutOffSequenceStays", "\xe3\x80", "\xe3\x80"}),
    lumo::test::ByCaseName{});

// The text is what a settings file may hold, and the value is what it must read as.
struct FloatCase {
    const char* name;
    std::string text;
    float value;
};
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ConfigFloat, ParsesPlainNumbersAndReadsEverythingElseAsZero) {
    // Zero is both a valid number and the answer for unreadable text, so the result alone does not
    // tell a caller which it was.
    EXPECT_FLOAT_EQ(lumo::ParseConfigFloat(GetParam().text), GetParam().value) << GetParam().text;
}

// The whole text has to be a number: "1.5s" gives 0 and not 1.5, and "0x10" gives neither 16 nor a
// partial reading. 1e99 is well formed but beyond the largest float, about 3.4e38, and reads as 0
// rather than infinity. The words for infinity and not-a-number are refused too, so neither can
// enter a setting this way.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ConfigFloat,
    ::testing::Values(FloatCase{"Decimal", "1.5", 1.5f}, FloatCase{"Negative", "-40", -40.0f},
                      FloatCase{"LeadingPlus", "+2", 2.0f},
                      FloatCase{"NoDigitBeforeThePoint", ".25", 0.25f},
                      FloatCase{"Exponent", "1e2", 100.0f}, FloatCase{"Empty", "", 0.0f},
                      FloatCase{"Word", "three", 0.0f}, FloatCase{"TrailingUnit", "1.5s", 0.0f},
                      FloatCase{"DecimalComma", "1,5", 0.0f}, FloatCase{"TwoSigns", "+-1", 0.0f},
                      FloatCase{"Infinity", "inf", 0.0f}, FloatCase{"NotANumber", "nan", 0.0f},
                      FloatCase{"OutOfRange", "1e99", 0.0f}, FloatCase{"Hexadecimal", "0x10", 0.0f},
                      FloatCase{"SignAlone", "-", 0.0f}),
    lumo::test::ByCaseName{});

}  // namespace
