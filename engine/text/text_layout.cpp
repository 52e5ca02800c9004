/*
 * Turns a UTF-8 string into positioned lines and glyph quads. Text is decoded, every code point is
 * looked up in the atlas, and the advances drive line breaking. The pen then walks each line from
 * 0, and the quads are shifted once the line's width is known. The steps share the layout's
 * scratch buffers, indexed by code point, so they must run in that order.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Whole pixels keep glyph edges crisp when the canvas is drawn at its
// reference size.
float AlignOffset(float room, float used, float fraction) {
    // Negative when the content is larger than the room: centred text then spills over both sides
    // and right-aligned text over the left. With room 200, used 151 and fraction 0.5, 24.5 rounds
    // to 25.
    return std::round((room - used) * fraction);
}

float Fraction(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left:
            return 0.0f;
        case HorizontalAlign::Center:
            return 0.5f;
        case HorizontalAlign::Right:
            return 1.0f;
    }
    return 0.0f;
}

float Fraction(VerticalAlign align) {
    switch (align) {
        case VerticalAlign::Top:
            return 0.0f;
        case VerticalAlign::Middle:
            return 0.5f;
        case VerticalAlign::Bottom:
            return 1.0f;
    }
    return 0.0f;
}

// CJK fonts set ideographs and full-width marks on a fixed grid and do not
// kern them; skipping the kerning-table search for those pairs keeps a
// Chinese label's layout cheap.
bool MayKern(char32_t left, char32_t right) {
    return !IsBreakableAround(left) || !IsBreakableAround(right);
}

void MeasureGlyphs(GlyphAtlas& atlas, const Font& font, int pixelSize, LayoutFor purpose,
                   TextLayout::Scratch& s) {
    s.advances.resize(s.codePoints.size());
    s.glyphs.resize(s.codePoints.size());
    for (std::size_t i = 0; i < s.codePoints.size(); ++i) {
        const AtlasGlyph& glyph = purpose == LayoutFor::Measuring
                                      ? atlas.Measured(font, s.codePoints[i], pixelSize)
                                      : atlas.Glyph(font, s.codePoints[i], pixelSize);
        // Pointers are kept instead of copies, which relies on atlas references staying valid
        // while later lookups add glyphs.
        s.glyphs[i] = &glyph;
        s.advances[i] = glyph.advance;
    }
}

// Emits the quads of one line with its pen starting at 0 and returns the
// line's width; the caller shifts the quads once the alignment is known.
float PlaceLine(const Font& font, float pixelSize, const LineRange& range, float baseline,
                const TextLayout::Scratch& s, std::vector<GlyphQuad>* quads) {
    float pen = 0;
    GlyphId previous = kMissingGlyph;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const AtlasGlyph& glyph = *s.glyphs[i];
        // `previous` starts as missing on each line, so the first glyph never reads index i - 1
        // and no kerning crosses a line break.
        if (previous != kMissingGlyph && glyph.glyph != kMissingGlyph &&
            MayKern(s.codePoints[i - 1], s.codePoints[i])) {
            pen += font.Kerning(previous, glyph.glyph, pixelSize);
        }
        if (quads && glyph.Drawable()) {
            const Rect rect{pen + static_cast<float>(glyph.box.offsetX),
                            baseline + static_cast<float>(glyph.box.offsetY),
                            static_cast<float>(glyph.box.width),
                            static_cast<float>(glyph.box.height)};
            quads->push_back({rect, glyph.page, glyph.uv, static_cast<std::uint32_t>(i)});
        }
        pen += glyph.advance;
        previous = glyph.glyph;
    }
    return pen;
}

}  // namespace

void LayoutText(GlyphAtlas& atlas, const Font& font, std::string_view utf8, const TextStyle& style,
                const Rect& box, TextLayout& out, LayoutFor purpose) {
    TextLayout::Scratch& s = out.scratch;
    out.quads.clear();
    out.lines.clear();
    out.preferredWidth = 0;
    out.preferredHeight = 0;
    s.codePoints.clear();
    DecodeUtf8(utf8, s.codePoints);
    // Past this point there is at least one line, so `s.ranges.size() - 1` below cannot wrap
    // around.
    if (s.codePoints.empty()) return;

    const int pixelSize = std::max(style.pixelSize, 1);
    const auto size = static_cast<float>(pixelSize);
    MeasureGlyphs(atlas, font, pixelSize, purpose, s);
    // Breaking sums plain advances; kerning is added only in PlaceLine, so a line's final width
    // can differ slightly from its range's width.
    BreakLines(s.codePoints, s.advances, style.wrap ? box.w : kNoWrap, s.ranges);

    const FontVMetrics metrics = font.VMetrics(size);
    const float lineAdvance = metrics.LineHeight() * style.lineSpacing;
    const float inkHeight = metrics.ascent - metrics.descent;
    // The last line adds only its ink height, not a full line advance: three lines with ink 30 and
    // advance 36 give 30 + 72 = 102.
    const float height = inkHeight + lineAdvance * static_cast<float>(s.ranges.size() - 1);
    const float top = box.y + AlignOffset(box.h, height, Fraction(style.verticalAlign));
    const float horizontal = Fraction(style.horizontalAlign);

    for (std::size_t n = 0; n < s.ranges.size(); ++n) {
        const LineRange& range = s.ranges[n];
        // Each baseline is rounded from the exact sum, so errors don't build up: from 20 with an
        // advance of 28.8, the baselines are 20, 49 and 78.
        const float baseline =
            std::round(top + metrics.ascent + lineAdvance * static_cast<float>(n));
        const std::size_t firstQuad = out.quads.size();
        const float width = PlaceLine(font, size, range, baseline, s,
                                      purpose == LayoutFor::Drawing ? &out.quads : nullptr);
        const float x = box.x + AlignOffset(box.w, width, horizontal);
        // Only this line's quads move; earlier lines already have their own offset.
        for (std::size_t q = firstQuad; q < out.quads.size(); ++q) out.quads[q].rect.x += x;
        out.lines.push_back({static_cast<std::uint32_t>(range.begin),
                             static_cast<std::uint32_t>(range.end), width, x, baseline});
        out.preferredWidth = std::max(out.preferredWidth, width);
    }
    out.preferredHeight = height;
}

TextLayout LayoutText(GlyphAtlas& atlas, const Font& font, std::string_view utf8,
                      const TextStyle& style, const Rect& box) {
    TextLayout layout;
    LayoutText(atlas, font, utf8, style, box, layout);
    return layout;
}

}  // namespace engine
