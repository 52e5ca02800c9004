/*
 * Turns characters into cached glyph entries and packs their bitmaps into square RGBA pages. Find
 * measures a character on first sight and keeps the result; Measured stops there, while Glyph also
 * renders the entry once, through Place and then CopyCoverage or DrawMissingBox. Entries are
 * cached by code point and size alone, so one atlas has to be used with one font. Each render
 * widens its page's dirty rectangle, which TakeDirty hands to the renderer and resets.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_rect_pack.h>

namespace engine {
namespace {

// Transparent gap right and below each glyph so bilinear filtering of one
// glyph never picks up its neighbour.
constexpr int kPadding = 1;

// Size goes in the upper 32 bits and the code point in the lower: U+0041 at 24 px gives
// 0x0000001800000041.
std::uint64_t CacheKey(char32_t codePoint, int pixelSize) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) | codePoint;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The smallest rectangle around both, including any gap between them: {0,0,10,10} and {20,5,4,4}
// give {0,0,24,10}.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

struct GlyphAtlas::Page {
    // One packer node per pixel column lets stb_rect_pack place glyphs at exact widths instead of
    // rounding them up.
    explicit Page(int size)
        : pixels(static_cast<std::size_t>(size) * size * 4, 0),
          nodes(static_cast<std::size_t>(size)) {
        // White everywhere, transparent: only alpha carries the glyph.
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        stbrp_init_target(&packer, size, size, nodes.data(), static_cast<int>(nodes.size()));
    }
    std::vector<std::uint8_t> pixels;
    std::vector<stbrp_node> nodes;  // stbrp_context points into these; Page never moves
    // The context also links to nodes stored inside itself, so a copied or moved Page would keep
    // pointers into the old one.
    stbrp_context packer{};
    PixelRect dirty;
    int rowsUsed = 0;
    bool hasDirty = false;
    bool announced = false;  // reported to the renderer as a new page
};

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {}
// Defaulted here and not in the header because destroying the pages needs the complete Page type.
GlyphAtlas::GlyphAtlas(GlyphAtlas&&) noexcept = default;
GlyphAtlas& GlyphAtlas::operator=(GlyphAtlas&&) noexcept = default;
GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, char32_t codePoint, int pixelSize) {
    Entry& entry = Find(font, codePoint, pixelSize);
    if (!entry.rendered) Render(font, entry);
    return entry.glyph;
}

// For layout: box and advance are ready, but page, pixels and uv are not filled in until Glyph has
// rendered the entry.
const AtlasGlyph& GlyphAtlas::Measured(const Font& font, char32_t codePoint, int pixelSize) {
    return Find(font, codePoint, pixelSize).glyph;
}

GlyphAtlas::Entry& GlyphAtlas::Find(const Font& font, char32_t codePoint, int pixelSize) {
    // Clamped before the key is built, so sizes of 0 and below share the entry for 1.
    pixelSize = std::max(pixelSize, 1);
    const std::uint64_t key = CacheKey(codePoint, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    return glyphs_.emplace(key, Measure(font, codePoint, pixelSize)).first->second;
}

GlyphAtlas::Entry GlyphAtlas::Measure(const Font& font, char32_t codePoint, int pixelSize) {
    Entry entry;
    entry.pixelSize = pixelSize;
    entry.rendered = true;  // until it turns out to have something to draw
    AtlasGlyph& result = entry.glyph;
    if (IsControl(codePoint)) return entry;  // line breaks and the like take no room

    const auto size = static_cast<float>(pixelSize);
    result.glyph = font.FindGlyph(codePoint);
    result.advance = font.Advance(result.glyph, size);
    result.box = font.BitmapBox(result.glyph, size);

    // A blank .notdef would make missing characters invisible; the reader
    // should see that something is there.
    const bool drawBox = result.glyph == kMissingGlyph && result.box.Empty() && codePoint != U' ' &&
                         codePoint != U'\u3000';
    if (drawBox) {
        // At size 20 with no advance, the advance becomes 12, the height 14 and the width 10 (9.6
        // rounded). The box is then {1, -14, 10, 14}: centred in the advance and standing on the
        // baseline.
        if (result.advance <= 0) result.advance = std::round(size * 0.6f);
        const int height = std::max(2, static_cast<int>(std::lround(size * 0.7f)));
        const int width = std::max(2, static_cast<int>(std::lround(result.advance * 0.8f)));
        result.box = {std::max(0, static_cast<int>(std::lround((result.advance - width) * 0.5f))),
                      -height, width, height};
    }
    entry.missingBox = drawBox;
    // An entry with no ink, such as a space, counts as rendered, so it never takes room on a page.
    entry.rendered = result.box.Empty();
    return entry;
}

void GlyphAtlas::Render(const Font& font, Entry& entry) {
    // Set before placing: a glyph too large for a page is not tried again on each use, and keeps
    // its uv unset.
    entry.rendered = true;
    AtlasGlyph& result = entry.glyph;
    const auto size = static_cast<float>(entry.pixelSize);
    if (!Place(result.box.width, result.box.height, result.page, result.pixels)) return;

    if (entry.missingBox) {
        DrawMissingBox(result.page, result.pixels);
    } else {
        scratch_.assign(static_cast<std::size_t>(result.box.width) * result.box.height, 0);
        font.RasterizeInto(result.glyph, size, result.box, scratch_.data(), result.box.width);
        CopyCoverage(result.page, result.pixels, scratch_.data());
    }
    ++rasterized_;

    // Looked up only after Place, which may have added the page.
    Page& page = *pages_[static_cast<std::size_t>(result.page)];
    page.dirty = page.hasDirty ? Union(page.dirty, result.pixels) : result.pixels;
    page.hasDirty = true;

    // Texture coordinates are fractions of the page: on a 256 px page, x 64 and width 32 become
    // 0.25 and 0.125.
    const float inverse = 1.0f / static_cast<float>(pageSize_);
    result.uv = {result.pixels.x * inverse, result.pixels.y * inverse, result.pixels.w * inverse,
                 result.pixels.h * inverse};
}

bool GlyphAtlas::Place(int width, int height, int& page, PixelRect& where) {
    stbrp_rect rect{};
    rect.w = width + kPadding;
    rect.h = height + kPadding;
    // Checked with the padding included and before a page is added, so an oversized glyph leaves
    // no empty page behind. On a 16 px page the largest glyph is 15 by 15.
    if (rect.w > pageSize_ || rect.h > pageSize_) return false;

    // Earlier pages are treated as full: skyline packing fills them well
    // enough, and trying only the newest keeps a miss cheap.
    if (pages_.empty() || !stbrp_pack_rects(&pages_.back()->packer, &rect, 1)) {
        pages_.push_back(std::make_unique<Page>(pageSize_));
        rect.was_packed = 0;
        if (!stbrp_pack_rects(&pages_.back()->packer, &rect, 1)) return false;
    }
    page = static_cast<int>(pages_.size()) - 1;
    where = {rect.x, rect.y, width, height};
    // The gap below the glyph counts: filtering at its lower edge samples the row under it.
    int& rowsUsed = pages_.back()->rowsUsed;
    // A 14 px high glyph placed at y 30 takes 15 rows with its padding, so rowsUsed becomes at
    // least 45.
    rowsUsed = std::max(rowsUsed, rect.y + rect.h);
    return true;
}

void GlyphAtlas::CopyCoverage(int page, const PixelRect& where, const std::uint8_t* coverage) {
    std::vector<std::uint8_t>& pixels = pages_[static_cast<std::size_t>(page)]->pixels;
    for (int row = 0; row < where.h; ++row) {
        // Four bytes per pixel: on a 512 px page, x 10 and y 20 start at (20 * 512 + 10) * 4 =
        // 41000, and the alpha written below is byte 41003.
        std::uint8_t* out =
            &pixels[(static_cast<std::size_t>(where.y + row) * pageSize_ + where.x) * 4];
        const std::uint8_t* in = coverage + static_cast<std::size_t>(row) * where.w;
        for (int col = 0; col < where.w; ++col) out[col * 4 + 3] = in[col];
    }
}

// Draws a hollow frame one pixel thick. Measure makes the box at least 2 by 2, at which size it is
// all edge.
void GlyphAtlas::DrawMissingBox(int page, const PixelRect& where) {
    std::vector<std::uint8_t>& pixels = pages_[static_cast<std::size_t>(page)]->pixels;
    for (int row = 0; row < where.h; ++row) {
        for (int col = 0; col < where.w; ++col) {
            const bool edge = row == 0 || col == 0 || row == where.h - 1 || col == where.w - 1;
            const std::size_t at =
                (static_cast<std::size_t>(where.y + row) * pageSize_ + where.x + col) * 4;
            pixels[at + 3] = edge ? 255 : 0;
        }
    }
}

// A view, not a copy: it shows glyphs rendered later, and adding pages does not move it because
// each page is allocated separately. An unknown page gives an empty span.
std::span<const std::uint8_t> GlyphAtlas::PagePixels(int page) const {
    if (page < 0 || page >= PageCount()) return {};
    return pages_[static_cast<std::size_t>(page)]->pixels;
}

int GlyphAtlas::RowsUsed(int page) const {
    if (page < 0 || page >= PageCount()) return 0;
    return pages_[static_cast<std::size_t>(page)]->rowsUsed;
}

std::vector<AtlasDirtyRegion> GlyphAtlas::TakeDirty() {
    std::vector<AtlasDirtyRegion> regions;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& page = *pages_[i];
        // A new page is reported even without changed pixels, with an empty rectangle, so the
        // renderer learns of it. Reporting resets the state, so each change is handed out once.
        if (!page.hasDirty && page.announced) continue;
        regions.push_back(
            {static_cast<int>(i), page.hasDirty ? page.dirty : PixelRect{}, !page.announced});
        page.hasDirty = false;
        page.announced = true;
    }
    return regions;
}

// Tests the same condition as TakeDirty without resetting anything.
bool GlyphAtlas::HasDirty() const {
    return std::any_of(pages_.begin(), pages_.end(),
                       [](const auto& page) { return page->hasDirty || !page->announced; });
}

}  // namespace engine
