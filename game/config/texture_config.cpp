#include "game/config/texture_config.h"

#include <vector>

#include "game/config/lumo_config.h"

namespace lumo {

namespace {

using ImageMap = std::map<std::string, ImageRef, std::less<>>;

void LoadImages(LumoConfig& config, ImageMap& into) {
    std::vector<std::string> keys;
    for (const auto& entry : config.values) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        if (into.contains(key)) continue;
        into.emplace(key, config.GetSpriteValue(key));
    }
}

ImageRef Lookup(const ImageMap& map, std::string_view key) {
    if (key.empty()) return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void TextureConfig::LoadFigures(LumoConfig& config) {
    LoadImages(config, figures);
}
void TextureConfig::LoadBGs(LumoConfig& config) {
    LoadImages(config, bgs);
}
void TextureConfig::LoadAvatars(LumoConfig& config) {
    LoadImages(config, avatars);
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
