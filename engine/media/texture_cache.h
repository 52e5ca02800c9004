#pragma once
// Pictures decoded once per resource and shared by every sprite and image that shows them. The
// renderer's copy of a picture is made the first time it is drawn, so the cache works the same
// headless without any renderer (tests ask a picture's size and never draw it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/media/image.h"
#include "engine/platform/platform.h"

namespace engine {

class ResourceLoader;

// A picture with the name it was loaded by (what scene dumps show). A picture the cache reads by
// name keeps its file's bytes and is decoded the first time its pixels are needed, when it is
// first drawn: a scene built with every mode's scenery decodes only what it shows, and the first
// frame does not wait for pictures it does not show.
struct Texture {
    Texture() = default;
    Texture(std::string name_, Image image_) : name(std::move(name_)), image(std::move(image_)) {}
    // A picture whose pixels are decoded from `file` when first needed.
    static Texture Encoded(std::string name, std::vector<std::uint8_t> file, int w, int h);

    std::string name;
    mutable Image image;  // the pixels; empty while `encoded` still holds the file
    mutable std::vector<std::uint8_t> encoded;
    int encodedWidth = 0, encodedHeight = 0;  // from the file's header

    int Width() const { return encoded.empty() ? image.w : encodedWidth; }
    int Height() const { return encoded.empty() ? image.h : encodedHeight; }
    // Decodes the file on the first call; afterwards the pixels, empty when they could not be
    // decoded (the reason, for the first call only, in `reason`).
    const Image& Pixels(std::string* reason = nullptr) const;
};

using TexturePtr = std::shared_ptr<const Texture>;

class TextureCache {
  public:
    explicit TextureCache(const ResourceLoader& loader) : loader_(loader) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture a resource name stands for, decoded on first use; nullptr when it is missing or
    // not a picture. The loader writes its usual line for the first load only.
    TexturePtr Load(std::string_view name);
    // A picture made by code (generated shapes, catalogue pictures), shown under `name` in
    // dumps. The first picture given a name keeps it: asking again with that name (a rebuilt
    // scene) returns the same texture, so a reload never piles up copies.
    TexturePtr FromImage(std::string name, Image image);
    // A picture decoded elsewhere and shared as it is, with the same rule for names. The cache
    // keeps it alive, so its renderer copy can never be mistaken for a later picture's.
    TexturePtr Adopt(TexturePtr texture);
    std::size_t MadeCount() const { return made_.size(); }

    // Renderer textures belong to one renderer: attaching another forgets the old copies, which
    // are freed with their renderer (it may already be gone, so it is never called again).
    void SetRenderer(platform::Renderer* renderer);
    // The renderer's texture for a picture, created on first use; 0 without a renderer.
    platform::TextureId Upload(const Texture& texture);

    std::size_t DecodedCount() const { return byName_.size(); }

  private:
    const ResourceLoader& loader_;
    std::unordered_map<std::string, TexturePtr> byName_;
    std::unordered_map<std::string, TexturePtr> made_;  // made or adopted, alive with their uploads
    platform::Renderer* renderer_ = nullptr;
    std::unordered_map<const Texture*, platform::TextureId> uploaded_;
};

}  // namespace engine
