/*
 * Checks how LayoutText turns UTF-8 text, a style and a box into positioned lines and glyph quads.
 * The tests pass text through a glyph atlas, then compare line ranges, baselines, preferred size
 * and quads with numbers worked out from the 24-pixel em and the font's own metrics. The atlas is
 * the shared state: drawing fills it, so the later tests read its rasterized count before and
 * after a layout to see what a call cost. Those tests also call LayoutText with a caller-owned
 * TextLayout, where the buffers carry over between calls.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"
#include "tests/text/bundled_font_fixture.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture object for each test, so atlas_ starts empty every time and
// counts taken from it can be absolute. Layout returns a new TextLayout per call; a test that
// needs to keep one across calls has to use LayoutText directly.
class TextLayoutTest : public BundledFontFixture {
  protected:
    TextLayout Layout(std::string_view text, const TextStyle& style, const Rect& box) {
        return LayoutText(atlas_, font(), text, style, box);
    }
    GlyphAtlas atlas_;
};

// Ideographs are exactly one em wide, so boxes can be sized in characters.
constexpr int kSize = 24;

// Empty text gives zero lines rather than one empty line, so the preferred height is 0 and not the
// height of a line.
TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
    const TextLayout layout = Layout("", {}, {0, 0, 100, 100});
    EXPECT_EQ(layout.LineCount(), 0u);
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(layout.preferredWidth, 0);
    EXPECT_EQ(layout.preferredHeight, 0);
}

TEST_F(TextLayoutTest, HorizontalAlignmentShiftsTheLine) {
    const Rect box{10, 0, 300, 100};
    struct Case {
        HorizontalAlign align;
        float x;
    };
    // The line is 48 wide in a box of 300, which leaves 252 free: Center shifts by half of that,
    // 126, and Right by all of it, both from the box's left edge at 10.
    for (const Case& c : {Case{HorizontalAlign::Left, 10}, Case{HorizontalAlign::Center, 10 + 126},
                          Case{HorizontalAlign::Right, 10 + 252}}) {
        TextStyle style;
        style.pixelSize = kSize;
        style.horizontalAlign = c.align;
        const TextLayout layout = Layout("中文", style, box);
        ASSERT_EQ(layout.LineCount(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].width, 48);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x);
        ASSERT_EQ(layout.quads.size(), 2u);
        // A quad covers the glyph's bitmap, not its advance cell, so the expected x is the pen
        // position plus the glyph's own offset. The second pen position lies one em, 24, further
        // on.
        const AtlasGlyph& zhong = atlas_.Glyph(font(), U'中', kSize);
        EXPECT_FLOAT_EQ(layout.quads[0].rect.x, c.x + zhong.box.offsetX);
        EXPECT_FLOAT_EQ(layout.quads[1].rect.x,
                        c.x + 24 + atlas_.Glyph(font(), U'文', kSize).box.offsetX);
    }
}

TEST_F(TextLayoutTest, VerticalAlignmentShiftsTheBlock) {
    const FontVMetrics metrics = font().VMetrics(kSize);
    const float height = metrics.ascent - metrics.descent;
    const Rect box{0, 50, 200, 100};
    struct Case {
        VerticalAlign align;
        float top;
    };
    // The free height is rounded before the box's top, 50, is added, so the block moves by whole
    // pixels.
    for (const Case& c : {Case{VerticalAlign::Top, 50},
                          Case{VerticalAlign::Middle, 50 + std::round((100 - height) / 2)},
                          Case{VerticalAlign::Bottom, 50 + std::round(100 - height)}}) {
        TextStyle style;
        style.pixelSize = kSize;
        style.verticalAlign = c.align;
        const TextLayout layout = Layout("中", style, box);
        ASSERT_EQ(layout.LineCount(), 1u);
        // The ascent can be fractional, so the baseline is rounded once more after it is added,
        // while preferredHeight stays unrounded.
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, std::round(c.top + metrics.ascent));
        EXPECT_FLOAT_EQ(layout.preferredHeight, height);
        ASSERT_EQ(layout.quads.size(), 1u);
        EXPECT_FLOAT_EQ(layout.quads[0].rect.y,
                        layout.lines[0].baseline + atlas_.Glyph(font(), U'中', kSize).box.offsetY);
    }
}

TEST_F(TextLayoutTest, WrapsInsideTheBoxWidth) {
    TextStyle style;
    style.pixelSize = kSize;
    const Rect box{0, 0, 100, 400};  // four characters per line
    // Four ideographs take 96 of the 100 units and a fifth would need 120, so ten characters split
    // 4, 4, 2.
    const TextLayout layout = Layout("一二三四十百千万天地", style, box);
    ASSERT_EQ(layout.LineCount(), 3u);
    EXPECT_EQ(layout.lines[0].end - layout.lines[0].begin, 4u);
    EXPECT_EQ(layout.lines[1].end - layout.lines[1].begin, 4u);
    EXPECT_EQ(layout.lines[2].end - layout.lines[2].begin, 2u);
    // The preferred width is that of the widest line, not of the box.
    EXPECT_FLOAT_EQ(layout.preferredWidth, 96);
    ASSERT_EQ(layout.quads.size(), 10u);
    // The right edge can be compared with box.w directly only because the box starts at x 0.
    for (const GlyphQuad& quad : layout.quads) EXPECT_LE(quad.rect.x + quad.rect.w, box.w);
    const float lineHeight = font().VMetrics(kSize).LineHeight();
    // Baselines sit on whole pixels, so the distance between two of them may differ from the exact
    // line height by up to one.
    EXPECT_NEAR(layout.lines[1].baseline - layout.lines[0].baseline, lineHeight, 1.0f);
    EXPECT_GT(layout.quads[4].rect.y, layout.quads[3].rect.y);  // 十 starts line two
}

TEST_F(TextLayoutTest, ChinesePunctuationAndNewlineGiveKnownLines) {
    TextStyle style;
    style.pixelSize = kSize;
    // Three characters per line: "，" and "。" pull their predecessors down.
    const TextLayout layout = Layout("你好吗，我们。\n再见", style, {0, 0, 72, 400});
    ASSERT_EQ(layout.LineCount(), 4u);
    // Line ranges count code points, so they must index the decoded text; used on the UTF-8 bytes
    // they would cut characters apart.
    const std::u32string text = DecodeUtf8("你好吗，我们。\n再见");
    std::vector<std::u32string> lines;
    for (const TextLine& line : layout.lines) {
        lines.emplace_back(text.substr(line.begin, line.end - line.begin));
    }
    // "们。" may stay alone on its line: handing down "我" would leave "吗，" with two characters above
    // a last line of three. The newline at index 7 belongs to no line, so "再见" begins at 8.
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"你好", U"吗，我", U"们。", U"再见"}));
}

TEST_F(TextLayoutTest, NoWrapIgnoresTheBoxWidth) {
    TextStyle style;
    style.pixelSize = kSize;
    style.wrap = false;
    const TextLayout layout = Layout("一二三四十百千万天地", style, {0, 0, 50, 50});
    EXPECT_EQ(layout.LineCount(), 1u);
    // Ten characters of 24 give 240, reported in full although the box is only 50 wide.
    EXPECT_FLOAT_EQ(layout.preferredWidth, 240);
}

TEST_F(TextLayoutTest, LineSpacingScalesBaselineDistance) {
    TextStyle style;
    style.pixelSize = kSize;
    style.lineSpacing = 2.0f;
    const TextLayout layout = Layout("一\n二\n三", style, {0, 0, 200, 400});
    ASSERT_EQ(layout.LineCount(), 3u);
    const FontVMetrics metrics = font().VMetrics(kSize);
    EXPECT_NEAR(layout.lines[2].baseline - layout.lines[0].baseline, 4 * metrics.LineHeight(),
                1.0f);
    EXPECT_FLOAT_EQ(layout.preferredHeight,
                    metrics.ascent - metrics.descent + 4 * metrics.LineHeight());
}

TEST_F(TextLayoutTest, QuadsPointBackAtTheirCodePoints) {
    TextStyle style;
    style.pixelSize = kSize;
    const TextLayout layout = Layout("a 😀b", style, {0, 0, 400, 100});
    // The space draws nothing; indices are code points, not bytes.
    ASSERT_EQ(layout.quads.size(), 3u);
    // The emoji takes four bytes but one index, so "b" is 3 where its byte offset would be 6.
    EXPECT_EQ(layout.quads[0].codePointIndex, 0u);
    EXPECT_EQ(layout.quads[1].codePointIndex, 2u);
    EXPECT_EQ(layout.quads[2].codePointIndex, 3u);
    for (std::size_t i = 1; i < layout.quads.size(); ++i) {
        EXPECT_GT(layout.quads[i].rect.x, layout.quads[i - 1].rect.x);
    }
}

TEST_F(TextLayoutTest, GrowingTextRasterizesOnlyTheNewCharacter) {
    TextStyle style;
    style.pixelSize = kSize;
    const std::string text = "从前有座山，山里有座塔。";
    const std::size_t count = CountCodePoints(text);
    TextLayout layout;
    for (std::size_t shown = 1; shown <= count; ++shown) {
        const std::size_t before = atlas_.RasterizedCount();
        LayoutText(atlas_, font(), Utf8Prefix(text, shown), style, {0, 0, 120, 300}, layout);
        const char32_t added = DecodeUtf8(text)[shown - 1];
        // Looks for the new character in the prefix before it. The second "山", "有" and "座" are
        // found there and must cost nothing, even when the longer text wraps differently.
        const bool seen =
            DecodeUtf8(Utf8Prefix(text, shown - 1)).find(added) != std::u32string::npos;
        EXPECT_EQ(atlas_.RasterizedCount() - before, seen ? 0u : 1u) << shown;
        // The text has no spaces, so quads equal characters; this also fails if a call appended to
        // the reused layout instead of replacing its contents.
        EXPECT_EQ(layout.quads.size(), shown);
    }
}

// Fitting text measures it at sizes that may never be drawn: measuring must render nothing, yet
// give exactly the lines and sizes of a drawn layout, and a later draw must look as if the
// measuring had never happened. A character the font lacks (its hollow box) is measured too.
TEST_F(TextLayoutTest, MeasuringRendersNoGlyphAndMatchesTheDrawnLayout) {
    TextStyle style;
    style.pixelSize = kSize;
    const std::string text = "从前有座山，Lumo 山里有座塔。\n\U0001F600第二段";
    const Rect box{0, 0, 150, 400};
    TextLayout measured;
    LayoutText(atlas_, font(), text, style, box, measured, LayoutFor::Measuring);
    EXPECT_EQ(atlas_.RasterizedCount(), 0u);
    EXPECT_EQ(atlas_.PageCount(), 0);
    EXPECT_TRUE(measured.quads.empty());

    // A second atlas that never saw the measuring call serves as the control for the one that did.
    GlyphAtlas fresh;
    const TextLayout drawnFresh = LayoutText(fresh, font(), text, style, box);
    const TextLayout drawn = LayoutText(atlas_, font(), text, style, box);
    EXPECT_EQ(atlas_.RasterizedCount(), fresh.RasterizedCount());
    ASSERT_EQ(measured.LineCount(), drawn.LineCount());
    for (std::size_t i = 0; i < drawn.LineCount(); ++i) {
        EXPECT_EQ(measured.lines[i].begin, drawn.lines[i].begin) << i;
        EXPECT_EQ(measured.lines[i].end, drawn.lines[i].end) << i;
        // Widths are compared exactly, without a tolerance, so measuring has to arrive at the very
        // same floats as drawing.
        EXPECT_EQ(measured.lines[i].width, drawn.lines[i].width) << i;
    }
    EXPECT_EQ(measured.preferredWidth, drawn.preferredWidth);
    EXPECT_EQ(measured.preferredHeight, drawn.preferredHeight);
    ASSERT_EQ(drawn.quads.size(), drawnFresh.quads.size());
    for (std::size_t i = 0; i < drawn.quads.size(); ++i) {
        EXPECT_EQ(drawn.quads[i].rect.x, drawnFresh.quads[i].rect.x) << i;
        EXPECT_EQ(drawn.quads[i].rect.w, drawnFresh.quads[i].rect.w) << i;
        EXPECT_EQ(drawn.quads[i].rect.h, drawnFresh.quads[i].rect.h) << i;
        EXPECT_EQ(drawn.quads[i].uv.x, drawnFresh.quads[i].uv.x) << i;
    }
    // Equal pixels on the first page show that glyphs were rendered and packed identically in both
    // atlases. The four-iterator form also fails when the lengths differ.
    EXPECT_TRUE(std::equal(atlas_.PagePixels(0).begin(), atlas_.PagePixels(0).end(),
                           fresh.PagePixels(0).begin(), fresh.PagePixels(0).end()));
}

TEST_F(TextLayoutTest, RelayoutReusesItsBuffers) {
    TextStyle style;
    style.pixelSize = kSize;
    TextLayout layout;
    const std::string text = "一二三四十百千万天地，日月星。";
    LayoutText(atlas_, font(), text, style, {0, 0, 100, 300}, layout);
    // Taken after the first layout, which has grown the buffers to size. The same text in the same
    // box needs no more room, so a changed pointer means a reallocation.
    const GlyphQuad* quads = layout.quads.data();
    const TextLine* lines = layout.lines.data();
    const std::size_t rasterized = atlas_.RasterizedCount();
    for (int frame = 0; frame < 5; ++frame) {
        LayoutText(atlas_, font(), text, style, {0, 0, 100, 300}, layout);
    }
    EXPECT_EQ(layout.quads.data(), quads);
    EXPECT_EQ(layout.lines.data(), lines);
    EXPECT_EQ(atlas_.RasterizedCount(), rasterized);
}

}  // namespace
}  // namespace engine
