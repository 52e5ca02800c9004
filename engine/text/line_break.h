#pragma once
// Where lines of a label end. Chinese may break between any two characters,
// Latin words break at spaces, and the usual typesetting rules keep closing
// punctuation off the start of a line and opening punctuation off its end, and
// a paragraph does not end on a line of one Chinese character.

#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace engine {

// One line of text as indices into the code points that were broken.
// [begin, end) is what the line shows: the '\n' that ended it and the spaces
// before a break are outside it. `width` is the sum of advances of [begin, end).
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
    constexpr bool operator==(const LineRange&) const = default;
};

// Closing marks that must not begin a line (，。」） and friends).
bool IsLineStartForbidden(char32_t c);
// Opening marks that must not end a line (（「“ and friends).
bool IsLineEndForbidden(char32_t c);
// Characters that allow a break on either side without a space (CJK).
bool IsBreakableAround(char32_t c);
// Spaces that a line may break after and that vanish at a line's end.
bool IsBreakSpace(char32_t c);

inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// Breaks `text` into lines no wider than `maxWidth` where the rules allow;
// `advances[i]` is the width of text[i]. A paragraph (text between '\n's) does
// not end on a wrapped line of one Chinese character and its marks ("色。"): the
// line before hands down more, when the rules allow a break there, the last
// line still fits and the line before keeps at least as many characters; the
// number of lines never changes. A line always holds at least one
// character, so a width smaller than one character still terminates (each line
// overflows instead). Pass kNoWrap to break only at '\n'. Empty text has no
// lines; text ending in '\n' ends with an empty line. `out` is cleared first.
void BreakLines(std::span<const char32_t> text, std::span<const float> advances, float maxWidth,
                std::vector<LineRange>& out);

// Convenience form that measures each character with `advance`.
std::vector<LineRange> BreakLines(std::span<const char32_t> text,
                                  const std::function<float(char32_t)>& advance, float maxWidth);

}  // namespace engine
