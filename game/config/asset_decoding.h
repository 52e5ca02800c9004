#pragma once
// Turns the bytes of a picture or a sound into what the catalogues keep. A damaged file costs
// only its own asset: it loads as nothing and logs one line naming it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/config/loaded_assets.h"

namespace engine {
class Log;
}

namespace lumo {

// A picture is kept as its file's bytes, checked now (engine::CheckImageFile) and decoded when
// it is first drawn: the whole catalogue decoded took about 27 MB at the menu, where no
// picture of it is shown.
ImageRef LoadCheckedImage(const std::string& name, std::vector<std::uint8_t> bytes,
                          engine::Log& log);
ClipRef DecodeLoadedClip(const std::string& name, std::span<const std::uint8_t> bytes,
                         int sampleRate, engine::Log& log, ClipUse use = ClipUse::Effect);

}  // namespace lumo
