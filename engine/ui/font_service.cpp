#include "engine/ui/font_service.h"

#include <array>

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"

namespace engine {

const Font* FontService::GetFont() {
    if (!searched_) Find();
    return font_ ? &*font_ : nullptr;
}

void FontService::SetFont(Font font) {
    searched_ = true;
    font_ = std::move(font);
    // The atlas is keyed by code point and size only, so another font needs a fresh one.
    atlas_ = GlyphAtlas();
    ++generation_;
}

void FontService::Find() {
    searched_ = true;
    // The resource kinds know no font extensions, so the bundled font is looked up by its file
    // name under the root; the name is fixed, so it cannot leave the root.
    static constexpr std::array<const char*, 2> kBundled = {"fonts/lumo_font.ttf",
                                                            "fonts/lumo_font.otf"};
    if (!loader_.Root().empty()) {
        for (const char* name : kBundled) {
            std::error_code error;
            auto path = loader_.Root() / name;
            if (!std::filesystem::is_regular_file(path, error)) continue;
            if ((font_ = Font::FromFile(path))) return;
            log_.Write(std::string("font not readable: ") + name);
        }
    }
    if (!fallback_.empty()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(fallback_, error) &&
            (font_ = Font::FromFile(fallback_)))
            return;
        log_.Write("fallback font not readable: " + fallback_.string());
    }
    log_.Write("no font found: text will not be drawn");
}

}  // namespace engine
