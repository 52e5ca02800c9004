/*
 * Hands out one texture for each decoded picture, made on the first request and remembered under
 * the picture's own reference.
 */
#include "game/config/picture_textures.h"

namespace lumo {

engine::TexturePtr PictureTextures::Get(engine::TextureCache& cache, const ImageRef& picture) {
    if (!picture) return nullptr;
    if (auto found = made_.find(picture); found != made_.end()) return found->second;
    engine::TexturePtr texture = cache.FromImage(picture->name, picture->image);
    made_.emplace(picture, texture);
    return texture;
}

}  // namespace lumo
