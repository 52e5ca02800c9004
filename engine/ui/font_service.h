#pragma once
// The one font every label uses, with the one glyph atlas its glyphs are rasterized into. The
// font is found on first use: the one under the assets root (fonts/lumo_font.ttf or .otf; the
// game ships the cut of Noto Sans CJK SC made by tools/make-font-subset), otherwise the fallback
// font file the engine was given (the game's own bundled font, for content folders without a
// font such as test fixtures). No system font is ever looked for, so what is drawn does not
// depend on the machine. Without a font the game still runs: labels keep (and dump) their
// texts, they just draw nothing, and the log says so once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

class Log;
class ResourceLoader;

class FontService {
  public:
    // `fallback` may be empty: then only a font under the assets root is used.
    FontService(const ResourceLoader& loader, std::filesystem::path fallback, Log& log)
        : loader_(loader), fallback_(std::move(fallback)), log_(log) {}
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
    std::filesystem::path fallback_;
    Log& log_;
    bool searched_ = false;
    std::optional<Font> font_;
    GlyphAtlas atlas_;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
