#include "engine/media/texture_cache.h"

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"

namespace engine {

TexturePtr TextureCache::Load(std::string_view name) {
    std::string key(name);
    if (auto found = byName_.find(key); found != byName_.end()) return found->second;
    TexturePtr texture;
    if (auto bytes = loader_.LoadBytes(name, ResourceKind::Image)) {
        std::string reason;
        if (auto image = DecodeImage(*bytes, &reason))
            texture = std::make_shared<const Texture>(Texture{key, std::move(*image)});
        else
            loader_.GetLog().Write("image unreadable: " + key + " (" + reason + ")");
    } else {
        loader_.GetLog().Write("image missing: " + key);
    }
    // A miss is remembered too, so a missing picture costs one look at the disk, not one a frame.
    byName_.emplace(std::move(key), texture);
    return texture;
}

TexturePtr TextureCache::FromImage(std::string name, Image image) {
    if (auto found = made_.find(name); found != made_.end()) return found->second;
    auto texture = std::make_shared<const Texture>(Texture{name, std::move(image)});
    made_.emplace(std::move(name), texture);
    return texture;
}

TexturePtr TextureCache::Adopt(TexturePtr texture) {
    if (!texture) return nullptr;
    return made_.try_emplace(texture->name, texture).first->second;
}

void TextureCache::SetRenderer(platform::Renderer* renderer) {
    if (renderer == renderer_) return;
    uploaded_.clear();
    renderer_ = renderer;
}

platform::TextureId TextureCache::Upload(const Texture& texture) {
    if (!renderer_ || texture.image.w <= 0 || texture.image.h <= 0) return 0;
    if (auto found = uploaded_.find(&texture); found != uploaded_.end()) return found->second;
    platform::TextureId id =
        renderer_->CreateTexture(texture.image.w, texture.image.h, texture.image.rgba.data());
    uploaded_.emplace(&texture, id);
    return id;
}

}  // namespace engine
