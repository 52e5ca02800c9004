#pragma once
// Turns the bytes of a picture or a sound into what the catalogues keep. A damaged file costs
// only its own asset: it loads as nothing and logs one line naming it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/config/loaded_assets.h"

namespace engine {
class LateClips;
class Log;
}  // namespace engine

namespace lumo {

// A picture is kept as its file's bytes, checked now (engine::CheckImageFile) and decoded when
// it is first drawn: the whole catalogue decoded took about 27 MB at the menu, where no
// picture of it is shown.
ImageRef LoadCheckedImage(const std::string& name, std::vector<std::uint8_t> bytes,
                          engine::Log& log);
// Music may be a note of music to follow (engine/audio/late_clips.h, the browser's): it loads as
// an awaited clip of the note's length, kept in `late`, whose file is fetched after the start.
// Without `late` a note cannot be heard and loads as unreadable.
ClipRef DecodeLoadedClip(const std::string& name, std::span<const std::uint8_t> bytes,
                         int sampleRate, engine::Log& log, ClipUse use = ClipUse::Effect,
                         engine::LateClips* late = nullptr);

}  // namespace lumo
