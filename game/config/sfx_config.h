#pragma once
// Every sound played by name: effects, and the music the director plays by name.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "game/config/loaded_assets.h"
#include "game/config/lumo_config.h"

namespace lumo {

struct SFXConfig {
    static inline std::map<std::string, ClipRef, std::less<>> sfx;

    // For every key of the list file, in its order, loads its clip; one clip per frame, so the
    // loading overlay keeps drawing while many sounds decode. The keys in `musicKeys` are kept
    // streamed (ClipUse::Music), every other one decoded. A key with an empty value is left
    // out; a key already held keeps its clip. Takes the configuration by value so that the
    // routine owns what it reads.
    static engine::Routine LoadSFX(LumoConfig config,
                                   std::set<std::string, std::less<>> musicKeys = {});

    // Null for an empty or unknown key, or a clip that did not load.
    static ClipRef TryGetSFX(std::string_view key);
};

}  // namespace lumo
