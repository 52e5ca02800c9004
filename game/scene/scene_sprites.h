#pragma once
// Sprites of the modes' world scenery: a picture at a given number of pixels per world unit, or
// a shipped picture at a given height in world units whatever its resolution.

#include "engine/core/math.h"
#include "engine/media/texture_cache.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class Object;
}

namespace lumo {

engine::SpriteRenderer* AddSprite(engine::Object& object, engine::TexturePtr picture,
                                  engine::Color color, int order, float pixelsPerUnit);
engine::SpriteRenderer* AddSpriteOfHeight(engine::Object& object, engine::TexturePtr picture,
                                          engine::Color color, int order, float height);

}  // namespace lumo
