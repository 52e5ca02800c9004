#pragma once
// What the catalogues hold. Pictures are kept as the textures windows show, with the resource
// they came from: their file's bytes, checked at load and decoded by the renderer's upload the
// first time they are drawn. The texture cache adopts them as they are, without reading any file
// again or copying a pixel.

#include <map>
#include <memory>
#include <string>
#include <utility>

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

// Clips by the resource they were loaded from and how they are kept. The loading shares one
// among its readers, so a file that several settings name (the story music is the menu's, the
// dialogues' and the rhythm interlude's) is read and logged each time but kept once.
using ClipsByFile = std::map<std::pair<std::string, ClipUse>, ClipRef>;

}  // namespace lumo
