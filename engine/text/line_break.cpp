#include "engine/text/line_break.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace engine {
namespace {

// Float sums of advances drift a little; a line that fits exactly must fit.
constexpr float kWidthTolerance = 1e-3f;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Closing marks, Chinese and full-width first, then ASCII.
constexpr std::u32string_view kLineStartForbidden =
    U"，。！？、；：）」』…—．》〉】〕〗〙〛］｝～‥”’％"
    U",.!?;:)]}'\"%";

// Opening marks, Chinese and full-width first, then ASCII.
constexpr std::u32string_view kLineEndForbidden =
    U"（「『《〈【〔〖〘〚［｛“‘"
    U"([{";

bool IsHardBreak(char32_t c) {
    return c == U'\n';
}

// Last character of [lineStart, p) that is not a space, or kNone.
std::size_t LastVisibleBefore(std::span<const char32_t> text, std::size_t lineStart,
                              std::size_t p) {
    while (p > lineStart) {
        --p;
        if (!IsBreakSpace(text[p])) return p;
    }
    return kNone;
}

// Kinsoku alone: may a line end before text[p]? Used on its own when a word
// is too long for the line and has to be cut between letters.
bool PunctuationAllowsBreak(std::span<const char32_t> text, std::size_t lineStart, std::size_t p) {
    if (IsBreakSpace(text[p]) || IsLineStartForbidden(text[p])) return false;
    const std::size_t last = LastVisibleBefore(text, lineStart, p);
    return last != kNone && !IsLineEndForbidden(text[last]);
}

// A normal break opportunity: after spaces, or next to a CJK character, and
// only where punctuation allows it.
bool IsBreakOpportunity(std::span<const char32_t> text, std::size_t lineStart, std::size_t p) {
    if (!PunctuationAllowsBreak(text, lineStart, p)) return false;
    const char32_t before = text[p - 1];
    return IsBreakSpace(before) || IsBreakableAround(before) || IsBreakableAround(text[p]);
}

template <typename Allowed>
std::size_t LastBreakIn(std::size_t lineStart, std::size_t overflowAt, Allowed allowed) {
    for (std::size_t p = overflowAt; p > lineStart; --p) {
        if (allowed(p)) return p;
    }
    return kNone;
}

float SumAdvances(std::span<const float> advances, std::size_t begin, std::size_t end) {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += advances[i];
    return width;
}

struct LineEnd {
    std::size_t end;   // first index not on the line
    std::size_t next;  // where the next line starts
    bool hard;         // ended by '\n'
};

// Greedy fill of one line starting at `start`.
LineEnd FindLineEnd(std::span<const char32_t> text, std::span<const float> advances,
                    std::size_t start, float maxWidth) {
    const auto opportunity = [&](std::size_t p) { return IsBreakOpportunity(text, start, p); };
    const auto punctuationOk = [&](std::size_t p) {
        return PunctuationAllowsBreak(text, start, p);
    };

    float width = 0;
    // Set when no break inside the line is allowed (a closing mark right after
    // the first character, say): the line overflows up to the first place it
    // may end rather than leaving an empty line behind.
    bool overflowing = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IsHardBreak(c)) return {i, i + 1, true};
        if (i > start) {
            if (overflowing) {
                if (opportunity(i) || punctuationOk(i)) return {i, i, false};
            } else if (!IsBreakSpace(c) && width + advances[i] > maxWidth + kWidthTolerance) {
                std::size_t p = LastBreakIn(start, i, opportunity);
                if (p == kNone) p = LastBreakIn(start, i, punctuationOk);
                if (p != kNone) return {p, p, false};
                overflowing = true;
            }
        }
        width += advances[i];
    }
    return {text.size(), text.size(), false};
}

bool IsPunctuation(char32_t c) {
    return IsLineStartForbidden(c) || IsLineEndForbidden(c);
}

// Characters of [begin, end) that are neither punctuation nor spaces.
std::size_t CountWordCharacters(std::span<const char32_t> text, std::size_t begin,
                                std::size_t end) {
    return static_cast<std::size_t>(
        std::count_if(text.begin() + static_cast<std::ptrdiff_t>(begin),
                      text.begin() + static_cast<std::ptrdiff_t>(end),
                      [](char32_t c) { return !IsPunctuation(c) && !IsBreakSpace(c); }));
}

// A wrapped line holding a single Chinese character and its marks ("色。").
bool IsOrphan(std::span<const char32_t> text, const LineRange& line) {
    if (CountWordCharacters(text, line.begin, line.end) != 1) return false;
    for (std::size_t i = line.begin; i < line.end; ++i)
        if (!IsPunctuation(text[i])) return IsBreakableAround(text[i]);
    return false;
}

// A paragraph that wraps onto a last line of one Chinese character looks careless, so the line
// before gives it more, up to the nearest break the rules allow, when the last line still fits
// and the line before keeps at least as many characters. Only a boundary moves: the paragraph
// keeps its number of lines, so whatever fitted still fits.
void AvoidOrphan(std::span<const char32_t> text, std::span<const float> advances, float maxWidth,
                 LineRange& before, LineRange& last) {
    if (!IsOrphan(text, last)) return;
    const auto opportunity = [&](std::size_t p) {
        return IsBreakOpportunity(text, before.begin, p);
    };
    const std::size_t p = LastBreakIn(before.begin, last.begin - 1, opportunity);
    if (p == kNone) return;
    if (SumAdvances(advances, p, last.end) > maxWidth + kWidthTolerance) return;
    std::size_t end = p;
    while (end > before.begin && IsBreakSpace(text[end - 1])) --end;
    if (CountWordCharacters(text, before.begin, end) < CountWordCharacters(text, p, last.end))
        return;
    before.end = end;
    before.width = SumAdvances(advances, before.begin, end);
    last.begin = p;
    last.width = SumAdvances(advances, p, last.end);
}

}  // namespace

bool IsLineStartForbidden(char32_t c) {
    return kLineStartForbidden.find(c) != std::u32string_view::npos;
}

bool IsLineEndForbidden(char32_t c) {
    return kLineEndForbidden.find(c) != std::u32string_view::npos;
}

bool IsBreakableAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)        // CJK radicals, Kangxi radicals
           || (c >= 0x3000 && c <= 0x9FFF)     // CJK punctuation, kana, unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)     // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)     // vertical and compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width forms and punctuation
           || (c >= 0x1F300 && c <= 0x1FAFF)   // emoji stand like ideographs
           || (c >= 0x20000 && c <= 0x3FFFF);  // extension ideographs
}

bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\u3000';
}

void BreakLines(std::span<const char32_t> text, std::span<const float> advances, float maxWidth,
                std::vector<LineRange>& out) {
    assert(advances.size() >= text.size());
    out.clear();
    if (text.empty()) return;

    std::size_t start = 0;
    std::size_t paragraphLines = 0;  // lines so far since the last '\n'
    while (true) {
        const LineEnd line = FindLineEnd(text, advances, start, maxWidth);
        std::size_t end = line.end;
        while (end > start && IsBreakSpace(text[end - 1])) --end;
        out.push_back({start, end, SumAdvances(advances, start, end)});
        ++paragraphLines;

        start = line.next;
        const bool paragraphEnds = line.hard || start >= text.size();
        if (paragraphEnds && paragraphLines >= 2)
            AvoidOrphan(text, advances, maxWidth, out[out.size() - 2], out.back());
        if (paragraphEnds) paragraphLines = 0;
        if (line.hard) continue;  // even at the end: "a\n" has a second, empty line
        if (start >= text.size()) return;
    }
}

std::vector<LineRange> BreakLines(std::span<const char32_t> text,
                                  const std::function<float(char32_t)>& advance, float maxWidth) {
    std::vector<float> advances(text.size());
    std::transform(text.begin(), text.end(), advances.begin(), advance);
    std::vector<LineRange> lines;
    BreakLines(text, advances, maxWidth, lines);
    return lines;
}

}  // namespace engine
