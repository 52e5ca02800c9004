#pragma once
// Decodes Ogg Vorbis sound files held in memory.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/pcm_audio.h"

namespace engine {

// True when the bytes start with an Ogg page ("OggS"); says nothing about the rest.
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

// Decodes a whole Ogg Vorbis stream, mono or stereo, after its pages passed CheckOggVorbis.
// Input that fails the check, is not Vorbis or has no audio gives nullopt, with the reason in
// `reason` when given. Of a stream cut short, only its whole pages are decoded.
std::optional<PcmAudio> DecodeOgg(std::span<const std::uint8_t> bytes,
                                  std::string* reason = nullptr);

}  // namespace engine
