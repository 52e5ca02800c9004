#include "game/scene/scene_sprites.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/media/image.h"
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
    // At one pixel per unit, LocalSize() reads as the picture's size in pixels.
    engine::SpriteRenderer* sprite = AddSprite(object, std::move(picture), color, order, 1);
    const float pixels = sprite->LocalSize().y;
    // A picture 300 pixels high at height 1.5 gets 200 pixels per unit. Without a pixel height the
    // scale stays 1; `height` must not be zero.
    if (pixels > 0) sprite->SetPixelsPerUnit(pixels / height);
    return sprite;
}

engine::TexturePtr LoadDecoded(engine::Engine& engine, std::string_view picture) {
    engine::TexturePtr texture = engine.Textures().Load(picture);
    if (!texture) return nullptr;
    // Read before Pixels() is called, so a texture with no encoded bytes waiting is refused
    // without a log line.
    const bool undecoded = !texture->encoded.empty();
    std::string reason;
    const engine::Image& pixels = texture->Pixels(&reason);
    if (pixels.w > 0 && pixels.h > 0) return texture;
    if (undecoded)
        engine.GetLog().Write("image unreadable: " + texture->name + " (" + reason + ")");
    return nullptr;
}

engine::TexturePtr LoadChecked(engine::Engine& engine, std::string_view picture) {
    engine::TexturePtr texture = engine.Textures().Load(picture);
    if (!texture) return nullptr;
    // Decoded already (another piece drew it): its pixels tell.
    if (texture->encoded.empty()) return texture->image.w > 0 ? texture : nullptr;
    std::string reason;
    if (engine::CheckImageFile(texture->encoded, &reason)) return texture;
    engine.GetLog().Write("image unreadable: " + texture->name + " (" + reason + ")");
    // Kept as a picture that did not decode, so the next piece that asks finds it so without a
    // second line, and a draw of it shows nothing rather than trying again.
    std::vector<std::uint8_t>().swap(texture->encoded);
    return nullptr;
}

}  // namespace lumo
