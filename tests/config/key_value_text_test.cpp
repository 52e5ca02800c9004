// The line format of configuration files and the white space it trims.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/config/key_value_text.h"
#include "game/config/unicode_space.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::vector<std::string>>>;

Pairs Parse(const std::string& text) {
    lumo::ConfigValues values;
    lumo::ParseKeyValueText(text, values);
    return Pairs(values.begin(), values.end());
}

struct ParseCase {
    const char* what;
    std::string text;
    Pairs expected;
};

class KeyValueParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyValueParse, KeepsOnlyWellFormedPairs) {
    EXPECT_EQ(Parse(GetParam().text), GetParam().expected) << GetParam().what;
}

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
        ParseCase{"broken UTF-8 is kept, not trimmed away", "k=\xff ", {{"k", {"\xff"}}}}));

struct TrimCase {
    std::string in, out;
};

class UnicodeTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(UnicodeTrim, RemovesWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(lumo::TrimUnicodeWhiteSpace(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, UnicodeTrim,
    ::testing::Values(TrimCase{"", ""}, TrimCase{" \t\r\n\v\f", ""}, TrimCase{"\u0085x\u00a0", "x"},
                      TrimCase{"\u1680\u2000\u200ax\u2028", "x"},
                      TrimCase{"\u2029\u202f\u205f\u3000x", "x"},
                      TrimCase{"\u200bx\u200b", "\u200bx\u200b"},  // zero width: not White_Space
                      TrimCase{"\ufeffx", "\ufeffx"}, TrimCase{"中 文", "中 文"},
                      TrimCase{"\xe3\x80", "\xe3\x80"}));  // a cut-off ideographic space

struct FloatCase {
    std::string text;
    float value;
};

class ConfigFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ConfigFloat, ParsesPlainNumbersAndReadsEverythingElseAsZero) {
    EXPECT_FLOAT_EQ(lumo::ParseConfigFloat(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ConfigFloat,
    ::testing::Values(FloatCase{"1.5", 1.5f}, FloatCase{"-40", -40.0f}, FloatCase{"+2", 2.0f},
                      FloatCase{".25", 0.25f}, FloatCase{"1e2", 100.0f}, FloatCase{"", 0.0f},
                      FloatCase{"three", 0.0f}, FloatCase{"1.5s", 0.0f}, FloatCase{"1,5", 0.0f},
                      FloatCase{"+-1", 0.0f}, FloatCase{"inf", 0.0f}, FloatCase{"nan", 0.0f},
                      FloatCase{"1e99", 0.0f}, FloatCase{"0x10", 0.0f}, FloatCase{"-", 0.0f}));

}  // namespace
