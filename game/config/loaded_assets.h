#pragma once
// What the catalogues hold. Pictures are kept decoded together with the resource they came from,
// so the texture cache can later take them over by name without reading any file again.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/media/image.h"

namespace lumo {

struct LoadedImage {
    std::string name;  // the resource it was read from, e.g. "external/images/bg/room"
    engine::Image image;
};

// Absent (nullptr) means "no picture" / "no sound": callers show or play nothing.
using ImageRef = std::shared_ptr<const LoadedImage>;
using ClipRef = std::shared_ptr<const engine::AudioClip>;

}  // namespace lumo
