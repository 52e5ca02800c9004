#include "engine/audio/ogg_decoder.h"

#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// Debian's header carries the decoder's implementation after the declarations; the library we
// link already has it compiled, so only the declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisHandle = std::unique_ptr<stb_vorbis, VorbisCloser>;

// Frames pulled per decode call; only affects how often we call into the decoder.
constexpr int kChunkFrames = 4096;

// The decoder takes all its memory from an arena we own. On some damaged streams it fails
// half-way through reading the setup header and loses track of what it had allocated; with the
// arena nothing can leak. Typical files need well under the first size; the arena doubles until
// the decoder stops asking for more, up to a limit no sound of ours comes near.
constexpr std::size_t kFirstArenaBytes = 256 * 1024;
constexpr std::size_t kMaxArenaBytes = 32 * 1024 * 1024;

}  // namespace

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmAudio> DecodeOgg(std::span<const std::uint8_t> bytes) {
    if (!LooksLikeOgg(bytes) || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    // Declared before the handle so that it outlives it: closing the decoder touches the arena.
    std::vector<char> arena(kFirstArenaBytes);
    VorbisHandle vorbis;
    for (;;) {
        const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        int error = 0;
        vorbis.reset(
            stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc));
        if (vorbis || error != VORBIS_outofmem || arena.size() >= kMaxArenaBytes) break;
        arena.assign(arena.size() * 2, 0);
    }
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0 ||
        info.sample_rate > static_cast<unsigned>(INT_MAX)) {
        return std::nullopt;
    }

    std::vector<float> interleaved;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * info.channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(
            vorbis.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        interleaved.insert(interleaved.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(frames) * info.channels);
        if (interleaved.size() / info.channels > static_cast<std::size_t>(kMaxPcmFrames)) {
            return std::nullopt;
        }
    }
    if (interleaved.empty()) return std::nullopt;
    auto stereo = ToStereo(interleaved, info.channels);
    if (!stereo) return std::nullopt;
    return PcmAudio{static_cast<int>(info.sample_rate), std::move(*stereo)};
}

}  // namespace engine
