#pragma once
// Glyph bitmaps rendered once per (code point, pixel size) and packed into
// RGBA pages for the renderer. Pixels are white with alpha = coverage, so a
// label's colour is just the vertex colour and filtering never darkens edges.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/pixel_rect.h"
#include "engine/text/font.h"

namespace engine {

struct AtlasGlyph {
    GlyphId glyph = kMissingGlyph;
    float advance = 0;  // pixels the pen moves after this glyph
    int page = -1;      // -1: nothing to draw (a space, or larger than a page)
    GlyphBox box;       // bitmap placement relative to the pen on the baseline, y down
    PixelRect pixels;   // where the bitmap sits on its page
    Rect uv;            // the same as 0..1 texture coordinates, v = 0 at the top row
    constexpr bool Drawable() const { return page >= 0; }
};

// Part of a page changed since the last TakeDirty. When `newPage` is set the
// renderer has never seen this page and should create its texture from the
// whole of PagePixels before (or instead of) uploading `rect`.
struct AtlasDirtyRegion {
    int page = 0;
    PixelRect rect;
    bool newPage = false;
};

// One atlas caches the glyphs of one font: the cache is keyed by code point
// and size only, so give each font its own atlas.
class GlyphAtlas {
  public:
    static constexpr int kDefaultPageSize = 1024;

    explicit GlyphAtlas(int pageSize = kDefaultPageSize);
    GlyphAtlas(GlyphAtlas&&) noexcept;
    GlyphAtlas& operator=(GlyphAtlas&&) noexcept;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The cached glyph, rendering and packing it on first use. A code point
    // the font lacks shows the font's .notdef glyph, or a hollow box when
    // that glyph is blank. The reference stays valid for the atlas's life.
    const AtlasGlyph& Glyph(const Font& font, char32_t codePoint, int pixelSize);
    // The same glyph's advance and box only, for measuring text: nothing is rendered until Glyph
    // asks for it, so sizes that are only tried while fitting text never reach a page. Its page
    // and uv are not meant to be read (it may not be on a page yet).
    const AtlasGlyph& Measured(const Font& font, char32_t codePoint, int pixelSize);

    int PageSize() const { return pageSize_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // RGBA8, PageSize() x PageSize(), rows top to bottom.
    std::span<const std::uint8_t> PagePixels(int page) const;
    // The rows from the top that glyphs and the gaps kept after them have taken so far: every
    // pixel a glyph's quad samples lies in them, and below them the page is as it was made.
    int RowsUsed(int page) const;

    // What changed since the previous call, one bounding rectangle per page;
    // clears the record.
    std::vector<AtlasDirtyRegion> TakeDirty();
    bool HasDirty() const;

    // Glyphs rendered so far; a cache hit leaves it unchanged.
    std::size_t RasterizedCount() const { return rasterized_; }
    std::size_t CachedCount() const { return glyphs_.size(); }

  private:
    struct Page;
    struct Entry {
        AtlasGlyph glyph;
        int pixelSize = 0;
        bool missingBox = false;  // drawn as a hollow box: the font has nothing to show
        bool rendered = false;    // on a page, or known to need none
    };

    Entry& Find(const Font& font, char32_t codePoint, int pixelSize);
    static Entry Measure(const Font& font, char32_t codePoint, int pixelSize);
    void Render(const Font& font, Entry& entry);
    bool Place(int width, int height, int& page, PixelRect& where);
    void CopyCoverage(int page, const PixelRect& where, const std::uint8_t* coverage);
    void DrawMissingBox(int page, const PixelRect& where);

    int pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::uint64_t, Entry> glyphs_;
    std::vector<std::uint8_t> scratch_;
    std::size_t rasterized_ = 0;
};

}  // namespace engine
