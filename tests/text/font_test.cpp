/*
 * Checks font loading and the measurements and bitmaps that text drawing builds on. The loading
 * tests feed in bad bytes and a bad path and expect an empty result, while the rest query the
 * bundled font, which the fixture loads afresh for each test. A glyph is looked up by character
 * first, and its id then goes to the advance, kerning or bitmap call.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tests/text/bundled_font_fixture.h"

namespace engine {
namespace {

TEST(TextFontLoading, RejectsBytesThatAreNotAFont) {
    EXPECT_FALSE(Font::FromBytes({}, 0).has_value());
    EXPECT_FALSE(Font::FromBytes({1, 2, 3}, 0).has_value());
    EXPECT_FALSE(Font::FromBytes(std::vector<std::uint8_t>(64, 0xAB), 0).has_value());
    // A collection header that claims faces it does not hold.
    std::vector<std::uint8_t> truncated = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 9};
    // Face 3 lies within the nine claimed, so the claimed count alone cannot reject it; the data
    // ends right after that count.
    EXPECT_FALSE(Font::FromBytes(truncated, 3).has_value());
}

TEST(TextFontLoading, MissingFileIsEmpty) {
    EXPECT_FALSE(Font::FromFile("/nonexistent/lumo/font.ttc").has_value());
}

using TextFont = BundledFontFixture;

TEST_F(TextFont, APlainFontHasOnlyItsFirstFace) {
    const std::filesystem::path path = lumo::test::BundledFontFile();
    EXPECT_TRUE(Font::FromFile(path, 0).has_value());
    EXPECT_FALSE(Font::FromFile(path, -1).has_value());
    // Faces count from zero, so index 1 already asks for a second one.
    EXPECT_FALSE(Font::FromFile(path, 1).has_value());
}

TEST_F(TextFont, MetricsScaleWithPixelSize) {
    const FontVMetrics small = font().VMetrics(16);
    const FontVMetrics large = font().VMetrics(32);
    EXPECT_GT(small.ascent, 0);
    // Descent is signed and lies below the baseline, so code that wants a height must subtract it,
    // not add it.
    EXPECT_LT(small.descent, 0);
    EXPECT_GE(small.lineGap, 0);
    EXPECT_NEAR(large.ascent, small.ascent * 2, 1e-3);
    EXPECT_NEAR(large.LineHeight(), small.LineHeight() * 2, 1e-3);
}

TEST_F(TextFont, IdeographIsOneEmWide) {
    const GlyphId zhong = font().FindGlyph(U'中');
    ASSERT_NE(zhong, kMissingGlyph);
    // The layout tests size their boxes in whole characters and depend on this exact width.
    EXPECT_FLOAT_EQ(font().Advance(zhong, 24), 24.0f);
    // Latin is proportional in this font.
    EXPECT_LT(font().Advance(font().FindGlyph(U'i'), 24),
              font().Advance(font().FindGlyph(U'W'), 24));
}

TEST_F(TextFont, KerningPullsAVTogether) {
    EXPECT_LT(font().Kerning(font().FindGlyph(U'A'), font().FindGlyph(U'V'), 24), 0.0f);
}

TEST_F(TextFont, ChineseGlyphHasInk) {
    const GlyphBitmap bitmap = font().Rasterize(font().FindGlyph(U'灯'), 32);
    ASSERT_FALSE(bitmap.box.Empty());
    // Coverage holds one byte per pixel of the box, with no padding between rows.
    EXPECT_EQ(bitmap.coverage.size(), std::size_t(bitmap.box.width) * bitmap.box.height);
    EXPECT_LT(bitmap.box.offsetY, 0);  // ink above the baseline
    // Counting values above half coverage leaves out faint edge pixels, so the total reflects
    // solid strokes.
    const auto inked = std::count_if(bitmap.coverage.begin(), bitmap.coverage.end(),
                                     [](std::uint8_t c) { return c > 128; });
    EXPECT_GT(inked, 20);
}

TEST_F(TextFont, SpaceHasAdvanceButNoInk) {
    const GlyphId space = font().FindGlyph(U' ');
    EXPECT_TRUE(font().IsGlyphEmpty(space));
    EXPECT_GT(font().Advance(space, 24), 0);
    EXPECT_TRUE(font().Rasterize(space, 24).coverage.empty());
}

TEST_F(TextFont, UnknownCodePointIsTheMissingGlyph) {
    // A valid private-use code point: the lookup fails because the font lacks it, not because it
    // is malformed.
    EXPECT_EQ(font().FindGlyph(U'\U0010FFFD'), kMissingGlyph);
}

}  // namespace
}  // namespace engine
