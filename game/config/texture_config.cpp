#include "game/config/texture_config.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/utf8.h"
#include "game/config/loading_step.h"
#include "game/config/lumo_config.h"
#include "game/config/unlock_records.h"

namespace lumo {

namespace {

using ImageMap = std::map<std::string, ImageRef, std::less<>>;

// `admit` may refuse a key; a refused key gets no entry at all.
template <class Admit>
void LoadImages(LumoConfig& config, ImageMap& into, std::string_view catalogue, Admit admit) {
    std::vector<std::string> keys;
    for (const auto& entry : config.values) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        if (into.contains(key) || !admit(key)) continue;
        // One picture that cannot be loaded (not even its memory had) costs only itself.
        ImageRef image;
        RunLoadingStep(config.GetLog(), std::string(catalogue) + " " + key,
                       [&] { image = config.GetSpriteValue(key); });
        into.emplace(key, std::move(image));
    }
}

void LoadImages(LumoConfig& config, ImageMap& into, std::string_view catalogue) {
    LoadImages(config, into, catalogue, [](const std::string&) { return true; });
}

// The key as a log line can hold it: bytes that are not UTF-8 written as \xNN.
std::string PrintableKey(std::string_view key) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t pos = 0;
    while (pos < key.size()) {
        const std::size_t start = pos;
        engine::DecodeUtf8At(key, pos);
        const std::string_view piece = key.substr(start, pos - start);
        if (engine::IsValidUtf8(piece)) {
            out += piece;
            continue;
        }
        for (unsigned char c : piece) {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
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
// A background's key becomes a word of the gallery set when it is shown, so a key that could not
// be stored and read back as itself is refused here: otherwise its picture would show as
// unlocked in this session and be locked again after a restart.
void TextureConfig::LoadBGs(LumoConfig& config) {
    LoadImages(config, bgs, "dialogue bg", [&config](const std::string& key) {
        std::optional<std::string> problem = UnlockWordProblem(key);
        if (problem)
            config.GetLog().Write("background key refused in " + config.name + " (" + *problem +
                                  "): " + PrintableKey(key));
        return !problem;
    });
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
