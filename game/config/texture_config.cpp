#include "game/config/texture_config.h"

#include <string>
#include <utility>
#include <vector>

#include "game/config/loading_step.h"
#include "game/config/lumo_config.h"

namespace lumo {

namespace {

using ImageMap = std::map<std::string, ImageRef, std::less<>>;

void LoadImages(LumoConfig& config, ImageMap& into, std::string_view catalogue) {
    std::vector<std::string> keys;
    for (const auto& entry : config.values) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        if (into.contains(key)) continue;
        // One picture that cannot be loaded (not even its memory had) costs only itself.
        ImageRef image;
        RunLoadingStep(config.GetLog(), std::string(catalogue) + " " + key,
                       [&] { image = config.GetSpriteValue(key); });
        into.emplace(key, std::move(image));
    }
}

ImageRef Lookup(const ImageMap& map, std::string_view key) {
    if (key.empty()) return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void TextureConfig::LoadFigures(LumoConfig& config) {
    LoadImages(config, figures, "dialogue figure");
}
void TextureConfig::LoadBGs(LumoConfig& config) {
    LoadImages(config, bgs, "dialogue bg");
}
void TextureConfig::LoadAvatars(LumoConfig& config) {
    LoadImages(config, avatars, "bubble dialogue avatar");
}

ImageRef TextureConfig::TryGetFigure(std::string_view key) {
    return Lookup(figures, key);
}
ImageRef TextureConfig::TryGetBG(std::string_view key) {
    return Lookup(bgs, key);
}
ImageRef TextureConfig::TryGetAvatar(std::string_view key) {
    return Lookup(avatars, key);
}

}  // namespace lumo
