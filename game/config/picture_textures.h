#pragma once
// The catalogues keep pictures decoded; windows show them as textures. A picture is the texture
// itself, adopted by the engine's cache on first use, so showing the same background again (or in
// another window) costs nothing and no pixel is ever copied.

#include "engine/media/texture_cache.h"
#include "game/config/loaded_assets.h"

namespace lumo {

class PictureTextures {
  public:
    // The texture for `picture` (null for none), adopted by `cache` on first use.
    engine::TexturePtr Get(engine::TextureCache& cache, const ImageRef& picture) {
        return cache.Adopt(picture);
    }
};

}  // namespace lumo
