#pragma once
// Places the glyphs of a UTF-8 string inside a box: wrapping, alignment and
// line spacing. The result is plain quads for whichever renderer draws them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/line_break.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 24;
    float lineSpacing = 1.0f;  // multiplies the font's own distance between baselines
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;  // false: lines end only at '\n'
};

struct GlyphQuad {
    Rect rect;  // same space as the layout box, y down
    int page = 0;
    Rect uv;
    std::uint32_t codePointIndex = 0;  // index into the text's code points (typewriter reveal)
};

struct TextLine {
    std::uint32_t begin = 0;  // code point range shown on the line
    std::uint32_t end = 0;
    float width = 0;     // ink advance of the line, kerning included
    float x = 0;         // where the line starts after alignment
    float baseline = 0;  // y of the baseline, in the same space as the box
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    float preferredWidth = 0;   // widest line at this box width (unwrapped width when wrap is off)
    float preferredHeight = 0;  // top of the first line to the bottom of the last
    std::size_t LineCount() const { return lines.size(); }

    // Working buffers kept between layouts so that re-laying out a label
    // every frame allocates nothing once they have grown.
    struct Scratch {
        std::vector<char32_t> codePoints;
        std::vector<float> advances;
        std::vector<const AtlasGlyph*> glyphs;
        std::vector<LineRange> ranges;
    } scratch;
};

// Lays `utf8` out in `box` (y down). Quads are positioned in the box's own
// space: a box at (0, 0) gives coordinates relative to its top-left corner.
// Text that does not fit is not clipped; it runs past the box's edges.
// Measuring (the lines and sizes only, no quads) renders no glyph: fitting text tries sizes
// that are never drawn.
enum class LayoutFor { Drawing, Measuring };
void LayoutText(GlyphAtlas& atlas, const Font& font, std::string_view utf8, const TextStyle& style,
                const Rect& box, TextLayout& out, LayoutFor purpose = LayoutFor::Drawing);
TextLayout LayoutText(GlyphAtlas& atlas, const Font& font, std::string_view utf8,
                      const TextStyle& style, const Rect& box);

}  // namespace engine
