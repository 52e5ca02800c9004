#pragma once
// Reads RIFF/WAVE sound files held in memory.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/pcm_audio.h"

namespace engine {

// True when the bytes start like a WAVE file ("RIFF" .... "WAVE"); says nothing about the rest.
bool LooksLikeWav(std::span<const std::uint8_t> bytes);

// Decodes integer PCM (8, 16, 24, 32 bit) and 32-bit float, mono or stereo, including the
// "extensible" header variant. Chunks other than "fmt " and "data" are skipped. Anything it
// cannot decode completely -- truncation, a data chunk longer than the file, more than two
// channels, an unknown encoding, a rate outside 8-192 kHz -- gives nullopt, with the reason in
// `reason` when given; it never reads outside `bytes`.
std::optional<PcmAudio> ReadWav(std::span<const std::uint8_t> bytes, std::string* reason = nullptr);

}  // namespace engine
