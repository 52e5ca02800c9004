/*
 * Font data is loaded and checked here, then measured and rendered through stb_truetype. FromFile
 * reads the bytes and passes them to FromBytes, which validates the face and builds the Impl
 * shared by the other methods. Those methods get values in font units and multiply them by
 * ScaleForPixelSize, so metrics, advances and bitmaps agree at a given size. Rasterize combines
 * BitmapBox and RasterizeInto for callers without a buffer of their own.
 */
#include "engine/text/font.h"

#include <fstream>

#include <stb/stb_truetype.h>

namespace engine {

struct Font::Impl {
    // stbtt_fontinfo points into these bytes, so they live (and never move)
    // together with it behind the Impl pointer.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The source is left with a null impl_, so a moved-from Font may only be assigned to or destroyed.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

std::optional<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, int faceIndex) {
    // stb_truetype trusts the file it is given; fonts come from the system or
    // our own assets, but a truncated collection header is cheap to refuse.
    if (faceIndex < 0 || faceIndex >= FaceCount(bytes)) return std::nullopt;
    // Indexing is in bounds because a face count above zero implies at least 12 bytes.
    const bool collection =
        bytes[0] == 't' && bytes[1] == 't' && bytes[2] == 'c' && bytes[3] == 'f';
    // A collection header has 12 bytes followed by one 4-byte offset per face, so face 1 needs 12
    // + 4 * 2 = 20 bytes before its offset can be read.
    const std::size_t offsetTableEnd = 12 + 4 * (static_cast<std::size_t>(faceIndex) + 1);
    if (collection && bytes.size() < offsetTableEnd) return std::nullopt;
    auto impl = std::make_unique<Impl>();
    // The bytes must reach their final home before stbtt_InitFont, which stores a pointer to them
    // in info.
    impl->bytes = std::move(bytes);
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), faceIndex);
    if (offset < 0 || static_cast<std::size_t>(offset) >= impl->bytes.size()) return std::nullopt;
    if (!stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) return std::nullopt;
    return Font(std::move(impl));
}

std::optional<Font> Font::FromFile(const std::filesystem::path& path, int faceIndex) {
    // Opening at the end makes tellg report the file size, hence the seek back to 0 before
    // reading.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    // Covers both an empty file and the -1 that tellg returns on failure.
    if (size <= 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return FromBytes(std::move(bytes), faceIndex);
}

int Font::FaceCount(std::span<const std::uint8_t> bytes) {
    // stb reads the header without knowing the buffer size, so refuse
    // anything too short to hold one before handing it over.
    constexpr std::size_t kMinimumHeader = 12;
    if (bytes.size() < kMinimumHeader) return 0;
    const int count = stbtt_GetNumberOfFonts(bytes.data());
    return count < 0 ? 0 : count;
}

float Font::ScaleForPixelSize(float pixelSize) const {
    // Maps the em square to pixelSize, not ascent to descent. With 1000 units per em, 24 px gives
    // 0.024, and an advance of 500 units becomes 12 px.
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

FontVMetrics Font::VMetrics(float pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
    const float scale = ScaleForPixelSize(pixelSize);
    return {ascent * scale, descent * scale, lineGap * scale};
}

GlyphId Font::FindGlyph(char32_t codePoint) const {
    // stb returns 0 for an unmapped code point, which equals kMissingGlyph.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
}

bool Font::IsGlyphEmpty(GlyphId glyph) const {
    return stbtt_IsGlyphEmpty(&impl_->info, glyph) != 0;
}

float Font::Advance(GlyphId glyph, float pixelSize) const {
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &leftBearing);
    return advance * ScaleForPixelSize(pixelSize);
}

float Font::Kerning(GlyphId left, GlyphId right, float pixelSize) const {
    // The order of the pair matters, and the result is an adjustment to add to the left glyph's
    // advance, negative when the pair moves closer.
    return stbtt_GetGlyphKernAdvance(&impl_->info, left, right) * ScaleForPixelSize(pixelSize);
}

GlyphBox Font::BitmapBox(GlyphId glyph, float pixelSize) const {
    const float scale = ScaleForPixelSize(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The corners are whole pixels with y down, so y0 = -14 and y1 = 2 give offsetY -14 and height
    // 16.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Font::RasterizeInto(GlyphId glyph, float pixelSize, const GlyphBox& box, std::uint8_t* out,
                         int stride) const {
    // Nothing is written for an empty box, so out keeps its previous contents.
    if (box.Empty()) return;
    const float scale = ScaleForPixelSize(pixelSize);
    stbtt_MakeGlyphBitmap(&impl_->info, out, box.width, box.height, stride, scale, scale, glyph);
}

GlyphBitmap Font::Rasterize(GlyphId glyph, float pixelSize) const {
    GlyphBitmap bitmap;
    bitmap.box = BitmapBox(glyph, pixelSize);
    if (bitmap.box.Empty()) return bitmap;
    // Rows are packed without gaps, which is why the box width also serves as the stride below.
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.box.width) * bitmap.box.height, 0);
    RasterizeInto(glyph, pixelSize, bitmap.box, bitmap.coverage.data(), bitmap.box.width);
    return bitmap;
}

}  // namespace engine
