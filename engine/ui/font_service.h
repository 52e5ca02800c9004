#pragma once
// The one font every label uses, with the one glyph atlas its glyphs are rasterized into. The
// font is found on first use: the bundled one under the assets root (fonts/lumo_font.ttf or
// .otf; the game ships the cut of Noto Sans CJK SC made by tools/make-font-subset), otherwise
// Noto Sans CJK SC from the system, which content folders without a font of their own (test
// fixtures) rely on. Without either the game still runs: labels keep (and dump) their texts,
// they just draw nothing, and the log says so once.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

class Log;
class ResourceLoader;

class FontService {
  public:
    FontService(const ResourceLoader& loader, Log& log) : loader_(loader), log_(log) {}
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    // Null when no font could be found.
    const Font* GetFont();
    GlyphAtlas& Atlas() { return atlas_; }
    // Changes whenever the font changes, so labels know their cached layouts are stale.
    std::uint64_t Generation() const { return generation_; }
    // Uses this font from now on (tests, or a game that ships another face).
    void SetFont(Font font);

  private:
    void Find();

    const ResourceLoader& loader_;
    Log& log_;
    bool searched_ = false;
    std::optional<Font> font_;
    GlyphAtlas atlas_;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
