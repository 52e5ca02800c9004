/*
 * Checks decoding, encoding and prefix cutting of UTF-8, with most of the cases on damaged or
 * extreme input. The decode table is run through DecodeUtf8 in both forms and through
 * CountCodePoints, which must agree on how many characters a damaged string holds. The prefix
 * table relies on that same count, so that cutting text never splits a character.
 */
#include "engine/text/utf8.h"
#include "tests/support/param_names.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

constexpr char32_t R = kReplacementCharacter;

// The bytes come from a plain string literal, so a zero byte would end the string early; a case
// that needs one must be built differently.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class TextUtf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(TextUtf8Decode, DecodesToExpectedCodePoints) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
    EXPECT_EQ(CountCodePoints(c.bytes), c.expected.size());
    // The vector already holds an element, so a form that overwrote instead of appending would
    // leave the wrong characters from index 1 on.
    std::vector<char32_t> appended{U'x'};
    DecodeUtf8(c.bytes, appended);
    EXPECT_EQ(std::u32string(appended.begin() + 1, appended.end()), c.expected);
}

// Some literals are split because a hex escape takes in all hex digits that follow, so "\x80"
// directly followed by "a" would be read as one number. A sequence that is cut off but valid so
// far gives one replacement: F0 9F 98 becomes a single one. Where the second byte cannot follow
// the lead, each byte counts on its own, so E0 80 AF gives three. After a cut-off sequence,
// decoding resumes at the byte that broke it, so the "a" after E4 BD survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextUtf8Decode,
    testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "Lumo", U"Lumo"},
                    DecodeCase{"TwoByte", "\xC3\xA9", U"\u00E9"},
                    DecodeCase{"TwoByteSmallest", "\xC2\x80", U"\u0080"},
                    DecodeCase{"ThreeByteChinese", "\xE4\xBD\xA0\xE5\xA5\xBD", U"你好"},
                    DecodeCase{"ThreeByteLargest", "\xEF\xBF\xBF", U"\uFFFF"},
                    DecodeCase{"FourByteEmoji",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               U"a\U0001F600b"},
                    DecodeCase{"FourByteLargest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                    DecodeCase{"LoneContinuation",
                               "\x80"
                               "a",
                               {R, U'a'}},
                    DecodeCase{"InvalidLeadBytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
                    DecodeCase{"OverlongSlash", "\xC0\xAF", {R, R}},
                    DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", {R, R, R}},
                    DecodeCase{"OverlongFourByte", "\xF0\x80\x80\xAF", {R, R, R, R}},
                    DecodeCase{"HighSurrogate", "\xED\xA0\x80", {R, R, R}},
                    DecodeCase{"LowSurrogate", "\xED\xBF\xBF", {R, R, R}},
                    DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
                    DecodeCase{"TruncatedThreeByteAtEnd", "a\xE4\xBD", {U'a', R}},
                    DecodeCase{"TruncatedFourByteAtEnd", "\xF0\x9F\x98", {R}},
                    DecodeCase{"TruncatedThenAscii",
                               "\xE4\xBD"
                               "a",
                               {R, U'a'}},
                    DecodeCase{"TruncatedThenChinese", "\xE4\xE5\xA5\xBD", {R, U'好'}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// The text has characters of one, two, three and four bytes, and ends with the largest code point
// there is.
TEST(TextUtf8Encode, RoundTripsEveryLength) {
    const std::u32string text = U"A\u00E9你\U0001F600\U0010FFFF";
    const std::string bytes = EncodeUtf8(text);
    EXPECT_EQ(bytes, "A\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(DecodeUtf8(bytes), text);
}

TEST(TextUtf8Encode, UnencodableValuesBecomeReplacement) {
    // D800 is a surrogate and 110000 is one past the largest code point. Neither has a valid
    // encoding, so both become EF BF BD, the bytes of the replacement character.
    EXPECT_EQ(EncodeUtf8(std::u32string{char32_t(0xD800)}), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(std::u32string{char32_t(0x110000)}), "\xEF\xBF\xBD");
}

// The count is in characters, while the length checked below is in bytes.
struct PrefixCase {
    const char* name;
    std::string text;
    std::size_t count;
    std::string expected;
};

// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes.
void PrintTo(const PrefixCase& c, std::ostream* out) {
    *out << c.name;
}

class TextUtf8Prefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(TextUtf8Prefix, KeepsWholeCharacters) {
    const PrefixCase& c = GetParam();
    EXPECT_EQ(Utf8Prefix(c.text, c.count), c.expected);
    // The length must match the prefix in bytes: for LetterAndEmoji, two characters make 1 + 4 =
    // 5.
    EXPECT_EQ(Utf8PrefixLength(c.text, c.count), c.expected.size());
}

// A count beyond the end returns the whole text, and zero returns nothing. In the damaged case the
// prefix keeps both E4 and BD, because decoding turns the two into one replacement character.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextUtf8Prefix,
    testing::Values(PrefixCase{"NoCharacter",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               0, ""},
                    PrefixCase{"FirstLetter",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               1, "a"},
                    PrefixCase{"LetterAndEmoji",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               2, "a\xF0\x9F\x98\x80"},
                    PrefixCase{"AllThree",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               3,
                               "a\xF0\x9F\x98\x80"
                               "b"},
                    PrefixCase{"MoreThanThereAre",
                               "a\xF0\x9F\x98\x80"
                               "b",
                               99,
                               "a\xF0\x9F\x98\x80"
                               "b"},
                    PrefixCase{"OneChinese", "你好", 1, "你"}, PrefixCase{"EmptyText", "", 5, ""},
                    // A damaged sequence counts as one character, as when decoding.
                    PrefixCase{"DamagedSequenceIsOne",
                               "\xE4\xBD"
                               "a",
                               1, "\xE4\xBD"}),
    lumo::test::ByCaseName{});

}  // namespace
}  // namespace engine
