#pragma once
// What the catalogues hold. Pictures are kept decoded together with the resource they came from,
// as the textures windows show: the texture cache adopts them as they are, without reading any
// file again or copying a pixel.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/media/texture_cache.h"

namespace lumo {

// `name` is the resource it was read from, e.g. "external/images/bg/room".
using LoadedImage = engine::Texture;

// Absent (nullptr) means "no picture" / "no sound": callers show or play nothing.
using ImageRef = std::shared_ptr<const LoadedImage>;
using ClipRef = std::shared_ptr<const engine::AudioClip>;

// How a sound is kept: an effect decoded at load, so that playing it costs nothing; music as its
// file's bytes, decoded while it plays (a minute of it decoded would take 23 MB).
enum class ClipUse { Effect, Music };

}  // namespace lumo
