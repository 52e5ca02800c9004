#pragma once
// A TrueType / OpenType font (or one face of a collection) read with
// stb_truetype. Sizes are in pixels per em, so a 24 px Chinese label has
// characters 24 px wide, as in CSS.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Index of a glyph inside the font; 0 is .notdef, the "missing" glyph.
using GlyphId = int;
inline constexpr GlyphId kMissingGlyph = 0;

// Vertical metrics at one pixel size, y up from the baseline: descent is
// negative. The distance between baselines is ascent - descent + lineGap.
struct FontVMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    constexpr float LineHeight() const { return ascent - descent + lineGap; }
};

// Where a glyph's bitmap sits relative to the pen on the baseline, in whole
// pixels with y DOWN (offsetY is negative for ink above the baseline).
struct GlyphBox {
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const GlyphBox&) const = default;
};

// An 8-bit coverage bitmap, rows top to bottom, `box.width` bytes per row.
struct GlyphBitmap {
    GlyphBox box;
    std::vector<std::uint8_t> coverage;
};

class Font {
  public:
    // Takes ownership of the file contents (the glyph outlines are read from
    // them for the life of the font). Empty when the bytes are not a font or
    // the face does not exist.
    static std::optional<Font> FromBytes(std::vector<std::uint8_t> bytes, int faceIndex = 0);
    // Reads the whole file; empty when it cannot be read or is not a font.
    static std::optional<Font> FromFile(const std::filesystem::path& path, int faceIndex = 0);

    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Faces in a collection (1 for a plain .ttf/.otf, 0 when not a font).
    static int FaceCount(std::span<const std::uint8_t> bytes);

    float ScaleForPixelSize(float pixelSize) const;
    FontVMetrics VMetrics(float pixelSize) const;

    // kMissingGlyph when the font has no glyph for the code point.
    GlyphId FindGlyph(char32_t codePoint) const;
    bool IsGlyphEmpty(GlyphId glyph) const;  // no outline (space, or an empty .notdef)
    float Advance(GlyphId glyph, float pixelSize) const;
    float Kerning(GlyphId left, GlyphId right, float pixelSize) const;

    GlyphBox BitmapBox(GlyphId glyph, float pixelSize) const;
    // Renders into `out` (at least box.height rows of `stride` bytes) at the
    // position BitmapBox reports; the caller owns the memory so an atlas can
    // render straight into a scratch buffer without allocating.
    void RasterizeInto(GlyphId glyph, float pixelSize, const GlyphBox& box, std::uint8_t* out,
                       int stride) const;
    GlyphBitmap Rasterize(GlyphId glyph, float pixelSize) const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
