/*
 * Keeps one shared texture per name and, per texture, the id of the renderer's copy. Load checks a
 * file's header and keeps its bytes; Upload, at the first draw, has them decoded and passes the
 * pixels to the renderer. Uploads are keyed by address, which works for cached textures because
 * the two name maps are never erased from and so keep them alive.
 */
#include "engine/media/texture_cache.h"

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"

namespace engine {

Texture Texture::Encoded(std::string name, std::vector<std::uint8_t> file, int w, int h) {
    Texture texture(std::move(name), {});
    texture.encoded = std::move(file);
    texture.encodedWidth = w;
    texture.encodedHeight = h;
    return texture;
}

// Works on a const texture by changing its mutable members. The bytes go even when decoding fails,
// so a damaged file is tried once and then stays an empty image.
const Image& Texture::Pixels(std::string* reason) const {
    if (!encoded.empty()) {
        if (std::optional<Image> decoded = DecodeImage(encoded, reason))
            image = std::move(*decoded);
        std::vector<std::uint8_t>().swap(encoded);  // the file's bytes are not needed again
    }
    return image;
}

TexturePtr TextureCache::Load(std::string_view name) {
    std::string key(name);
    // A remembered miss is found here too and returns nullptr without a second log line.
    if (auto found = byName_.find(key); found != byName_.end()) return found->second;
    TexturePtr texture;
    if (auto bytes = loader_.LoadBytes(name, ResourceKind::Image)) {
        // What the header can tell is told now; the pixels wait until the picture is drawn.
        std::string reason;
        if (auto size = ReadImageSize(*bytes, &reason)) {
            texture = std::make_shared<const Texture>(
                Texture::Encoded(key, std::move(*bytes), size->w, size->h));
        } else {
            loader_.GetLog().Write("image unreadable: " + key + " (" + reason + ")");
        }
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
    // When the name is already taken this returns the earlier texture, not the one passed in.
    return made_.try_emplace(texture->name, texture).first->second;
}

void TextureCache::SetRenderer(platform::Renderer* renderer) {
    if (renderer == renderer_) return;
    uploaded_.clear();
    renderer_ = renderer;
}

platform::TextureId TextureCache::Upload(const Texture& texture) {
    if (!renderer_) return 0;
    if (auto found = uploaded_.find(&texture); found != uploaded_.end()) return found->second;
    // Read before Pixels empties `encoded`; later calls see false, so a failure is logged once.
    const bool undecoded = !texture.encoded.empty();
    std::string reason;
    const Image& pixels = texture.Pixels(&reason);
    if (undecoded && pixels.w <= 0)
        loader_.GetLog().Write("image unreadable: " + texture.name + " (" + reason + ")");
    if (pixels.w <= 0 || pixels.h <= 0) return 0;
    platform::TextureId id = renderer_->CreateTexture(pixels.w, pixels.h, pixels.rgba.data());
    uploaded_.emplace(&texture, id);
    return id;
}

}  // namespace engine
