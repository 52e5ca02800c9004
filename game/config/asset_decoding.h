#pragma once
// Turns the bytes of a picture or a sound into what the catalogues keep. A damaged file costs
// only its own asset: it decodes to nothing and logs one line naming it.

#include <cstdint>
#include <span>
#include <string>

#include "game/config/loaded_assets.h"

namespace engine {
class Log;
}

namespace lumo {

ImageRef DecodeLoadedImage(const std::string& name, std::span<const std::uint8_t> bytes,
                           engine::Log& log);
ClipRef DecodeLoadedClip(const std::string& name, std::span<const std::uint8_t> bytes,
                         int sampleRate, engine::Log& log, ClipUse use = ClipUse::Effect);

}  // namespace lumo
