/*
 * Turns an Ogg Vorbis file in memory into stereo samples. DecodeOgg runs the container check
 * first, opens a decoder only over the bytes it accepted, and has DecodeWholeStream drain that
 * decoder chunk by chunk.
 */
#include "engine/audio/ogg_decoder.h"

#include <cstring>
#include <vector>

#include "engine/audio/ogg_container.h"
#include "engine/audio/vorbis_backend.h"

namespace engine {

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmAudio> DecodeWholeStream(VorbisDecoder& decoder) {
    const int channels = decoder.Channels();
    std::vector<float> interleaved;
    std::vector<float> chunk(static_cast<std::size_t>(kVorbisChunkFrames) * channels);
    for (;;) {
        const int frames = decoder.Read(chunk.data(), kVorbisChunkFrames);
        if (frames <= 0) break;
        interleaved.insert(interleaved.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
        // Tested after each chunk, so the samples gathered overshoot the limit by at most one
        // chunk of 4096 frames.
        if (interleaved.size() / channels > static_cast<std::size_t>(kMaxPcmFrames)) {
            return std::nullopt;
        }
    }
    if (interleaved.empty()) return std::nullopt;
    auto stereo = ToStereo(interleaved, channels);
    if (!stereo) return std::nullopt;
    return PcmAudio{decoder.SampleRate(), std::move(*stereo)};
}

std::optional<PcmAudio> DecodeOgg(std::span<const std::uint8_t> bytes, std::string* reason) {
    std::string why;
    const auto stream = CheckOggVorbis(bytes, why);
    std::optional<PcmAudio> pcm;
    if (stream) {
        const auto decoder = OpenVorbisDecoder(bytes.first(stream->wholeBytes), stream->channels);
        if (decoder) pcm = DecodeWholeStream(*decoder);
        // The check succeeded, so no reason is set yet; a refusal to open, a stream without frames
        // and a sound over the limit all share this one.
        if (!pcm) why = "the Vorbis decoder found no audio";
    }
    if (!pcm && reason) *reason = why;
    return pcm;
}

}  // namespace engine
