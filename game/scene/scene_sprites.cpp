#include "game/scene/scene_sprites.h"

#include <utility>

#include "engine/scene/object.h"

namespace lumo {

engine::SpriteRenderer* AddSprite(engine::Object& object, engine::TexturePtr picture,
                                  engine::Color color, int order, float pixelsPerUnit) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(std::move(picture), color, order);
    sprite->SetPixelsPerUnit(pixelsPerUnit);
    return sprite;
}

engine::SpriteRenderer* AddSpriteOfHeight(engine::Object& object, engine::TexturePtr picture,
                                          engine::Color color, int order, float height) {
    engine::SpriteRenderer* sprite = AddSprite(object, std::move(picture), color, order, 1);
    const float pixels = sprite->LocalSize().y;
    if (pixels > 0) sprite->SetPixelsPerUnit(pixels / height);
    return sprite;
}

}  // namespace lumo
