#pragma once
// Decodes Ogg Vorbis sound files held in memory.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/audio/pcm_audio.h"

namespace engine {

// True when the bytes start with an Ogg page ("OggS"); says nothing about the rest.
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

// Decodes a whole Ogg Vorbis stream, mono or stereo. Input that is not Vorbis, has no audio, or
// has more than two channels gives nullopt. Of a stream cut short, the decoder recovers what it
// can, which may be much less than what precedes the cut, or nothing (nullopt).
std::optional<PcmAudio> DecodeOgg(std::span<const std::uint8_t> bytes);

}  // namespace engine
