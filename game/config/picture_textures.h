#pragma once
// The catalogues keep pictures decoded; windows show them as textures. Each picture becomes a
// texture once per window, so showing the same background again costs nothing.

#include <map>

#include "engine/media/texture_cache.h"
#include "game/config/loaded_assets.h"

namespace lumo {

class PictureTextures {
  public:
    // The texture for `picture` (null for none), made through `cache` on first use.
    engine::TexturePtr Get(engine::TextureCache& cache, const ImageRef& picture);

  private:
    std::map<ImageRef, engine::TexturePtr> made_;
};

}  // namespace lumo
