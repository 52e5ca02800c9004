#include "engine/text/line_break.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// Every character is one unit wide, so a case reads as "so many characters
// per line".
std::vector<std::u32string> Wrap(std::u32string_view text, float maxWidth) {
    // BreakLines returns index ranges into the text, not copies, so the strings below are cut from
    // the same text.
    const std::vector<LineRange> ranges = BreakLines(
        std::span(text.data(), text.size()), [](char32_t) { return 1.0f; }, maxWidth);
    std::vector<std::u32string> lines;
    for (const LineRange& r : ranges) {
        EXPECT_LE(r.begin, r.end);
        // With unit advances the width must equal the number of characters kept. A space dropped
        // at a break may therefore not be counted in it.
        EXPECT_FLOAT_EQ(r.width, static_cast<float>(r.end - r.begin));
        lines.emplace_back(text.substr(r.begin, r.end - r.begin));
    }
    return lines;
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// The width is in characters, and the expected lines leave out the spaces and newlines that a
// break swallows.
struct WrapCase {
    const char* name;
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class TextLineBreak : public testing::TestWithParam<WrapCase> {};

TEST_P(TextLineBreak, BreaksAsExpected) {
    const WrapCase& c = GetParam();
    const std::vector<std::u32string> lines = Wrap(c.text, c.width);
    EXPECT_EQ(lines, c.lines) << EncodeUtf8(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLineBreak,
    testing::Values(
        WrapCase{"Empty", U"", 5, {}}, WrapCase{"FitsOnOneLine", U"你好", 5, {U"你好"}},
        WrapCase{"ChineseBreaksAnywhere", U"一二三四五六七八", 3, {U"一二三", U"四五六", U"七八"}},
        WrapCase{"ExactFit", U"一二三四", 2, {U"一二", U"三四"}},
        // "，" may not start a line: "二" comes down with it.
        WrapCase{"CommaTakesPreviousDown", U"一二，三四", 2, {U"一", U"二，", U"三四"}},
        WrapCase{"FullStopTakesPreviousDown", U"一二三。", 3, {U"一二", U"三。"}},
        WrapCase{"RunOfClosingMarks", U"一二三。」」四", 3, {U"一二", U"三。」」", U"四"}},
        WrapCase{"EllipsisAndDash", U"一二……——", 3, {U"一", U"二……——"}},
        WrapCase{"CurlyCloseQuote", U"他说好”", 3, {U"他说", U"好”"}},
        // "「" may not end a line: it moves down to the text it opens.
        WrapCase{"OpeningBracketMovesDown", U"一二「三」", 3, {U"一二", U"「三」"}},
        WrapCase{"OpeningQuoteMovesDown", U"一二“三”", 3, {U"一二", U"“三”"}},
        WrapCase{"LatinOpeningParenMovesDown", U"ab (cd)", 4, {U"ab", U"(cd)"}},
        WrapCase{"ParenBeforeSpaceMovesDown", U"ab ( cd", 4, {U"ab", U"( cd"}},
        // Carrying down would empty the line, so the line overflows instead.
        WrapCase{"CarryWouldEmptyLineOverflows", U"一，二", 1, {U"一，", U"二"}},
        WrapCase{"LatinWordsBreakAtSpaces", U"the quick fox", 9, {U"the quick", U"fox"}},
        WrapCase{"TrailingSpacesAreDropped", U"ab   cd", 3, {U"ab", U"cd"}},
        WrapCase{"LatinPunctuationStaysWithWord", U"one, two.", 4, {U"one,", U"two."}},
        WrapCase{"LongWordBreaksByCharacter", U"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}},
        WrapCase{"LongWordAfterShortOne", U"I abcdefg", 4, {U"I", U"abcd", U"efg"}},
        WrapCase{"LongWordNeverStartsWithComma", U"abcd,ef", 4, {U"abc", U"d,ef"}},
        WrapCase{"MixedLatinAndChinese", U"用Lumo玩", 4, {U"用", U"Lumo", U"玩"}},
        WrapCase{"ExplicitNewline", U"一\n二三", 5, {U"一", U"二三"}},
        WrapCase{"NewlineWithoutWrapping", U"一二三\n四", kNoWrap, {U"一二三", U"四"}},
        WrapCase{"NoWrapKeepsLongLine", U"一二三四五六", kNoWrap, {U"一二三四五六"}},
        WrapCase{"ConsecutiveNewlines", U"a\n\nb", 5, {U"a", U"", U"b"}},
        WrapCase{"TrailingNewlineEndsWithEmptyLine", U"a\n", 5, {U"a", U""}},
        WrapCase{"WindowsNewline", U"ab\r\ncd", 5, {U"ab", U"cd"}},
        // Narrower than any character: one per line, still finite.
        WrapCase{"NarrowerThanACharacter", U"一二三", 0.5f, {U"一", U"二", U"三"}},
        WrapCase{"ZeroWidthKeepsPunctuationRule", U"一。二", 0, {U"一。", U"二"}},
        WrapCase{"NegativeWidthLatin", U"ab cd", -3, {U"a", U"b", U"c", U"d"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// A paragraph does not end on a wrapped line of one Chinese character ("色。"): the line before
// hands down more, as far as the nearest allowed break.
INSTANTIATE_TEST_SUITE_P(
    Orphans, TextLineBreak,
    testing::Values(
        WrapCase{"LoneCharacterTakesOneMore", U"一二三四五六七", 3, {U"一二三", U"四五", U"六七"}},
        WrapCase{"LoneCharacterWithFullStop", U"一二三四五六。", 5, {U"一二三四", U"五六。"}},
        WrapCase{"LoneCharacterWithMarks", U"一二三四五六。」", 5, {U"一二三四", U"五六。」"}},
        WrapCase{"LoneCharacterInBrackets", U"一二三四「五」", 4, {U"一二三", U"四「五」"}},
        // "，" may not start the last line, so "三" comes down with it.
        WrapCase{"CarriedPastAComma", U"一二三，四。", 4, {U"一二", U"三，四。"}},
        WrapCase{"EveryParagraphOnItsOwn",
                 U"一二三四五。\n六七八九十。",
                 5,
                 {U"一二三", U"四五。", U"六七八", U"九十。"}},
        WrapCase{"AcrossASpace", U"一二三 四。", 4, {U"一二", U"三 四。"}},
        // Left alone: the line before would end shorter than the last one ...
        WrapCase{"PreviousLineWouldBeShorter", U"一二三。", 3, {U"一二", U"三。"}},
        // ... the last line would not fit ...
        WrapCase{"LastLineWouldNotFit", U"一二三四。」」", 4, {U"一二三", U"四。」」"}},
        // ... a line that a '\n' began is its own paragraph (and where no break is allowed
        // inside the line before, as in MixedLatinAndChinese above, nothing moves) ...
        WrapCase{"ShortParagraphAfterNewline", U"一二三\n四。", 3, {U"一二三", U"四。"}},
        // ... two characters are no orphan, nor is a Latin word.
        WrapCase{"TwoCharactersStay", U"一二三四五六。", 4, {U"一二三四", U"五六。"}},
        WrapCase{"LatinWordStays", U"ab cd e", 5, {U"ab cd", U"e"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// The two sets must not share a character, or a mark could stand at neither side of a break.
// Straight quotes look the same on both sides and are treated as closing marks.
TEST(TextLineBreakRules, PunctuationSets) {
    for (char32_t c : std::u32string(U"，。！？、；：）」』…—．,.!?;:)]}》〉】〕'\"”’")) {
        EXPECT_TRUE(IsLineStartForbidden(c)) << EncodeUtf8(std::u32string(1, c));
        EXPECT_FALSE(IsLineEndForbidden(c)) << EncodeUtf8(std::u32string(1, c));
    }
    for (char32_t c : std::u32string(U"（「『《〈【〔“‘([{")) {
        EXPECT_TRUE(IsLineEndForbidden(c)) << EncodeUtf8(std::u32string(1, c));
        EXPECT_FALSE(IsLineStartForbidden(c)) << EncodeUtf8(std::u32string(1, c));
    }
    // A space is in neither set; BreakLines handles it as a break opportunity instead.
    for (char32_t c : std::u32string(U"中a1 ")) {
        EXPECT_FALSE(IsLineStartForbidden(c));
        EXPECT_FALSE(IsLineEndForbidden(c));
    }
}

TEST(TextLineBreakRules, MeasuresWithTheGivenAdvances) {
    // Wide "W" forces a break that unit advances would not.
    const std::u32string text = U"aW b";
    const auto advance = [](char32_t c) { return c == U'W' ? 3.0f : 1.0f; };
    const std::vector<LineRange> lines =
        BreakLines(std::span(text.data(), text.size()), advance, 4);
    ASSERT_EQ(lines.size(), 2u);
    // "a" and "W" add up to 1 + 3 = 4, which still fits. The space at index 2 belongs to no line,
    // so the second range starts at 3.
    EXPECT_EQ(lines[0], (LineRange{0, 2, 4.0f}));
    EXPECT_EQ(lines[1], (LineRange{3, 4, 1.0f}));
}

TEST(TextLineBreakRules, EveryCharacterLandsOnExactlyOneLineInOrder) {
    // A long mixed paragraph at many widths: lines never overlap, never go
    // backwards, and only spaces and newlines fall between them.
    const std::u32string text =
        U"「你好，」他说。“Lumo is here!” 我们走吧——去那边（很远）……\n好。 ok, fine.";
    // Steps of one half are exact in floating point, so the loop ends on exactly 20. It starts
    // below zero to include widths that no character fits.
    for (float width = -1; width <= 20; width += 0.5f) {
        const std::vector<LineRange> lines = BreakLines(
            std::span(text.data(), text.size()), [](char32_t) { return 1.0f; }, width);
        // The end of the previous line. Characters between it and the next line's start were
        // dropped, so they may only be spaces or newlines.
        std::size_t covered = 0;
        for (const LineRange& line : lines) {
            ASSERT_GE(line.begin, covered) << width;
            for (std::size_t i = covered; i < line.begin; ++i) {
                EXPECT_TRUE(IsBreakSpace(text[i]) || text[i] == U'\n') << width << " at " << i;
            }
            // A soft edge is one the breaker chose. Next to a newline, or at either end of the
            // text, the position is given by the text itself and the punctuation rules do not
            // apply.
            const bool softStart = line.begin > 0 && text[line.begin - 1] != U'\n';
            const bool softEnd = line.end < text.size() && text[line.end] != U'\n';
            // An empty line has no first or last character to look up.
            if (line.end > line.begin) {
                EXPECT_FALSE(softStart && IsLineStartForbidden(text[line.begin]))
                    << width << " line starts at " << line.begin;
                EXPECT_FALSE(softEnd && IsLineEndForbidden(text[line.end - 1]))
                    << width << " line ends at " << line.end;
            }
            covered = line.end;
        }
        // The paragraph ends in a full stop, not a space, so the last line has to reach the very
        // end.
        EXPECT_EQ(covered, text.size()) << width;
    }
}

}  // namespace
}  // namespace engine
