#pragma once
// Sprites of the modes' world scenery: a picture at a given number of pixels per world unit, or
// a shipped picture at a given height in world units whatever its resolution; and the pictures
// of pieces that need a stand-in when theirs is damaged.

#include <string_view>

#include "engine/core/math.h"
#include "engine/media/texture_cache.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace lumo {

engine::SpriteRenderer* AddSprite(engine::Object& object, engine::TexturePtr picture,
                                  engine::Color color, int order, float pixelsPerUnit);
engine::SpriteRenderer* AddSpriteOfHeight(engine::Object& object, engine::TexturePtr picture,
                                          engine::Color color, int order, float height);

// A picture a screen cannot be played without, decoded now rather than when first drawn, so the
// caller can put a stand-in in its place: null when the file is missing or its pixels do not
// decode (logged as a draw would log it).
engine::TexturePtr LoadDecoded(engine::Engine& engine, std::string_view picture);

// The same for pieces of modes not shown at the start, without decoding a pixel: the file is
// checked as the catalogues check theirs (engine::CheckImageFile: the header, every chunk whole
// and matching its checksum), so a file cut short or with bytes changed is found now and the
// picture is still decoded only when first drawn. Null when the file is missing or fails the
// check (logged once, as the catalogues log it).
engine::TexturePtr LoadChecked(engine::Engine& engine, std::string_view picture);

}  // namespace lumo
