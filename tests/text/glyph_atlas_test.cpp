/*
 * Checks the atlas that rasterizes glyphs on demand and packs them into square pages of pixels. A
 * test asks for characters through Glyph, then compares the returned entry with the page pixels,
 * the rasterized count or the regions handed out by TakeDirty. Entries are kept per character and
 * size, and TakeDirty empties the list of pending uploads, so the order of these calls matters
 * within a test.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"
#include "tests/text/bundled_font_fixture.h"

namespace engine {
namespace {

using TextGlyphAtlas = BundledFontFixture;

// Pages are stored row by row with four bytes per pixel, alpha last. On a 64 pixel page, the pixel
// at x 2, y 1 has its alpha at (64 + 2) * 4 + 3 = 267.
std::uint8_t AlphaAt(const GlyphAtlas& atlas, int page, int x, int y) {
    return atlas.PagePixels(page)[(static_cast<std::size_t>(y) * atlas.PageSize() + x) * 4 + 3];
}

// Edges that merely touch do not count: a rectangle at x 0 with width 10 and one at x 10 are
// neighbours, not an overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(TextGlyphAtlas, GlyphIsRasterizedOncePerSize) {
    GlyphAtlas atlas;
    const AtlasGlyph& first = atlas.Glyph(font(), U'中', 24);
    EXPECT_EQ(atlas.RasterizedCount(), 1u);
    const AtlasGlyph& again = atlas.Glyph(font(), U'中', 24);
    EXPECT_EQ(atlas.RasterizedCount(), 1u);
    // Comparing addresses shows that the second call returned the stored entry itself.
    EXPECT_EQ(&first, &again);

    const AtlasGlyph& larger = atlas.Glyph(font(), U'中', 48);
    EXPECT_EQ(atlas.RasterizedCount(), 2u);
    // The first reference is read after another glyph was added, so entries must stay where they
    // are when the atlas grows.
    EXPECT_GT(larger.box.width, first.box.width);
}

TEST_F(TextGlyphAtlas, PagePixelsAreWhiteWithCoverageAsAlpha) {
    GlyphAtlas atlas;
    const AtlasGlyph& glyph = atlas.Glyph(font(), U'灯', 32);
    ASSERT_TRUE(glyph.Drawable());
    const GlyphBitmap expected = font().Rasterize(glyph.glyph, 32);
    ASSERT_EQ(expected.box, glyph.box);

    int inked = 0;
    for (int y = 0; y < glyph.pixels.h; ++y) {
        for (int x = 0; x < glyph.pixels.w; ++x) {
            const std::uint8_t coverage =
                expected.coverage[std::size_t(y) * expected.box.width + x];
            // The page and the bitmap have different row lengths, so each side computes its own
            // index for the same glyph pixel.
            ASSERT_EQ(AlphaAt(atlas, glyph.page, glyph.pixels.x + x, glyph.pixels.y + y), coverage);
            inked += coverage > 0;
        }
    }
    EXPECT_GT(inked, 0);
    // The first byte of the glyph's top left pixel, a colour channel. It is 255 whatever the
    // coverage there, since only alpha carries the shape.
    const std::size_t at = (std::size_t(glyph.pixels.y) * atlas.PageSize() + glyph.pixels.x) * 4;
    EXPECT_EQ(atlas.PagePixels(glyph.page)[at], 255);
    const float page = static_cast<float>(atlas.PageSize());
    // Texture coordinates are fractions of the page side, for the position as well as the size.
    EXPECT_EQ(glyph.uv, (Rect{glyph.pixels.x / page, glyph.pixels.y / page, glyph.pixels.w / page,
                              glyph.pixels.h / page}));
}

TEST_F(TextGlyphAtlas, DirtyRegionCoversOnlyTheNewGlyph) {
    GlyphAtlas atlas;
    for (char32_t c : std::u32string(U"你好灯塔")) atlas.Glyph(font(), c, 24);
    // Four glyphs placed since the last call come back as one merged region, flagged as a new page
    // because nothing was taken from it before.
    const std::vector<AtlasDirtyRegion> initial = atlas.TakeDirty();
    ASSERT_EQ(initial.size(), 1u);
    EXPECT_TRUE(initial[0].newPage);
    EXPECT_FALSE(atlas.HasDirty());
    EXPECT_TRUE(atlas.TakeDirty().empty());

    atlas.Glyph(font(), U'好', 24);  // cached: nothing to upload
    EXPECT_TRUE(atlas.TakeDirty().empty());

    const AtlasGlyph& added = atlas.Glyph(font(), U'们', 24);
    const std::vector<AtlasDirtyRegion> dirty = atlas.TakeDirty();
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0].page, added.page);
    // The earlier TakeDirty cleared the old region; without that, this rectangle would also span
    // the first four glyphs.
    EXPECT_EQ(dirty[0].rect, added.pixels);
    EXPECT_FALSE(dirty[0].newPage);
}

TEST_F(TextGlyphAtlas, FullPageStartsANewOneWithoutOverlaps) {
    GlyphAtlas atlas(64);
    // Keeping pointers across many insertions, and across new pages, relies on entries not moving.
    std::vector<const AtlasGlyph*> glyphs;
    const std::u32string text = U"一二三四十百千万天地日月海风山光灯塔我们中再见从前";
    for (char32_t c : text) glyphs.push_back(&atlas.Glyph(font(), c, 20));
    ASSERT_GT(atlas.PageCount(), 1);

    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        ASSERT_TRUE(glyphs[i]->Drawable());
        const PixelRect& r = glyphs[i]->pixels;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 64 && r.y + r.h <= 64);
        for (std::size_t j = 0; j < i; ++j) {
            if (glyphs[j]->page == glyphs[i]->page) {
                EXPECT_FALSE(Overlap(glyphs[j]->pixels, r)) << i << " and " << j;
            }
        }
    }
    // Nothing was taken while the pages filled, so each page reports a single region and still
    // counts as new.
    const std::vector<AtlasDirtyRegion> dirty = atlas.TakeDirty();
    ASSERT_EQ(dirty.size(), static_cast<std::size_t>(atlas.PageCount()));
    for (const AtlasDirtyRegion& region : dirty) EXPECT_TRUE(region.newPage);
}

TEST_F(TextGlyphAtlas, MissingCharacterStillShowsSomething) {
    GlyphAtlas atlas;
    const AtlasGlyph& missing = atlas.Glyph(font(), U'\U0010FFFD', 24);
    EXPECT_EQ(missing.glyph, kMissingGlyph);
    // The font's own missing glyph goes through the same path as other glyphs, so an unsupported
    // character leaves a visible mark.
    ASSERT_TRUE(missing.Drawable());
    EXPECT_GT(missing.advance, 0);
    int inked = 0;
    for (int y = 0; y < missing.pixels.h; ++y) {
        for (int x = 0; x < missing.pixels.w; ++x) {
            inked += AlphaAt(atlas, missing.page, missing.pixels.x + x, missing.pixels.y + y) > 0;
        }
    }
    EXPECT_GT(inked, 0);
}

TEST_F(TextGlyphAtlas, SpacesAndControlsTakeNoPixels) {
    GlyphAtlas atlas;
    const AtlasGlyph& space = atlas.Glyph(font(), U' ', 24);
    EXPECT_FALSE(space.Drawable());
    EXPECT_GT(space.advance, 0);
    const AtlasGlyph& newline = atlas.Glyph(font(), U'\n', 24);
    EXPECT_FALSE(newline.Drawable());
    EXPECT_EQ(newline.advance, 0);
    // Neither entry has pixels to place, so no page has been created yet.
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST_F(TextGlyphAtlas, GlyphLargerThanAPageIsSkipped) {
    GlyphAtlas atlas(32);
    const AtlasGlyph& huge = atlas.Glyph(font(), U'中', 200);
    EXPECT_FALSE(huge.Drawable());
    EXPECT_GT(huge.advance, 0);  // layout still leaves its room
}

}  // namespace
}  // namespace engine
