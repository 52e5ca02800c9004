// The fallback decoder for builds without libvorbisfile; see vorbis_backend.h.
#ifndef LUMO_VORBISFILE

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/vorbis_backend.h"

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

std::optional<PcmAudio> DecodeVorbisStream(std::span<const std::uint8_t> pages, int channels) {
    if (pages.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    // Declared before the handle so that it outlives it: closing the decoder touches the arena.
    std::vector<char> arena(kFirstArenaBytes);
    VorbisHandle vorbis;
    for (;;) {
        const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        int error = 0;
        vorbis.reset(
            stb_vorbis_open_memory(pages.data(), static_cast<int>(pages.size()), &error, &alloc));
        if (vorbis || error != VORBIS_outofmem || arena.size() >= kMaxArenaBytes) break;
        arena.assign(arena.size() * 2, 0);
    }
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != channels) return std::nullopt;

    std::vector<float> interleaved;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(
            vorbis.get(), channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        interleaved.insert(interleaved.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
        if (interleaved.size() / channels > static_cast<std::size_t>(kMaxPcmFrames)) {
            return std::nullopt;
        }
    }
    if (interleaved.empty()) return std::nullopt;
    auto stereo = ToStereo(interleaved, channels);
    if (!stereo) return std::nullopt;
    return PcmAudio{static_cast<int>(info.sample_rate), std::move(*stereo)};
}

}  // namespace engine

#endif  // LUMO_VORBISFILE
