#pragma once
// The Vorbis decoder behind the Ogg container check. The desktop build decodes with the system's
// libvorbisfile, which held up under fuzzing where the single-header decoder did not; a build
// without it (the browser) falls back to that decoder, which then only ever sees streams that
// passed the container check.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/audio/pcm_audio.h"

namespace engine {

// Decodes a stream that CheckOggVorbis accepted (its whole pages only) with `channels`
// channels. nullopt when the decoder refuses it or it holds no audio.
std::optional<PcmAudio> DecodeVorbisStream(std::span<const std::uint8_t> pages, int channels);

}  // namespace engine
