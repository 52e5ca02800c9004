#include "engine/audio/ogg_decoder.h"

#include <cstring>

#include "engine/audio/ogg_container.h"
#include "engine/audio/vorbis_backend.h"

namespace engine {

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmAudio> DecodeOgg(std::span<const std::uint8_t> bytes, std::string* reason) {
    std::string why;
    const auto stream = CheckOggVorbis(bytes, why);
    std::optional<PcmAudio> pcm;
    if (stream) {
        pcm = DecodeVorbisStream(bytes.first(stream->wholeBytes), stream->channels);
        if (!pcm) why = "the Vorbis decoder found no audio";
    }
    if (!pcm && reason) *reason = why;
    return pcm;
}

}  // namespace engine
