#pragma once
// The picture catalogues: character figures ("chara.expression"), backgrounds and bubble avatars,
// each keyed exactly as its list file writes it.

#include <map>
#include <string>
#include <string_view>

#include "game/config/loaded_assets.h"

namespace lumo {

class LumoConfig;

struct TextureConfig {
    static inline std::map<std::string, ImageRef, std::less<>> figures;
    static inline std::map<std::string, ImageRef, std::less<>> bgs;
    static inline std::map<std::string, ImageRef, std::less<>> avatars;

    // For every key of the list file, in its order: the picture named by the key's first value,
    // kept even when there is none. A key already held keeps its picture, so a loading run that
    // was cut short and repeated changes nothing that was loaded.
    static void LoadFigures(LumoConfig& config);
    static void LoadBGs(LumoConfig& config);
    static void LoadAvatars(LumoConfig& config);

    // Null for an empty or unknown key, or a key whose picture did not load.
    static ImageRef TryGetFigure(std::string_view key);
    static ImageRef TryGetBG(std::string_view key);
    static ImageRef TryGetAvatar(std::string_view key);
};

}  // namespace lumo
