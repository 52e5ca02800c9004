// The single-header decoder: the browser build's only one, and on the desktop built in beside
// libvorbisfile so that the tests can hold it to the same results; see vorbis_backend.h.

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

// The decoder takes all its memory from an arena we own. On some damaged streams it fails
// half-way through reading the setup header and loses track of what it had allocated; with the
// arena nothing can leak. Typical files need well under the first size; the arena doubles until
// the decoder stops asking for more, up to a limit no sound of ours comes near.
constexpr std::size_t kFirstArenaBytes = 256 * 1024;
constexpr std::size_t kMaxArenaBytes = 32 * 1024 * 1024;

class StbVorbisDecoder final : public VorbisDecoder {
  public:
    StbVorbisDecoder(std::vector<char> arena, VorbisHandle vorbis, int channels, int rate)
        : VorbisDecoder(channels), arena_(std::move(arena)), vorbis_(std::move(vorbis)) {
        SetSampleRate(rate);
    }

    long long TotalFrames() override {
        const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis_.get());
        return frames > 0 ? static_cast<long long>(frames) : -1;
    }

    int Read(float* interleaved, int maxFrames) override {
        const int frames = stb_vorbis_get_samples_float_interleaved(
            vorbis_.get(), Channels(), interleaved, maxFrames * Channels());
        return frames > 0 ? frames : 0;
    }

    bool Rewind() override { return stb_vorbis_seek_start(vorbis_.get()) != 0; }

    bool SeekTo(long long frame) override {
        if (frame <= 0) return Rewind();
        return frame <= UINT_MAX &&
               stb_vorbis_seek(vorbis_.get(), static_cast<unsigned int>(frame)) != 0;
    }

  private:
    // Declared before the handle so that it outlives it: closing the decoder touches the arena.
    std::vector<char> arena_;
    VorbisHandle vorbis_;
};

}  // namespace

std::unique_ptr<VorbisDecoder> OpenStbVorbisDecoder(std::span<const std::uint8_t> pages,
                                                    int channels) {
    if (pages.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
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
    if (!vorbis) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != channels || info.sample_rate <= 0) return nullptr;
    // The arena's buffer moves with the vector, so the decoder keeps pointing into it.
    return std::make_unique<StbVorbisDecoder>(std::move(arena), std::move(vorbis), channels,
                                              static_cast<int>(info.sample_rate));
}

#ifndef LUMO_VORBISFILE
std::unique_ptr<VorbisDecoder> OpenVorbisDecoder(std::span<const std::uint8_t> pages,
                                                 int channels) {
    return OpenStbVorbisDecoder(pages, channels);
}
#endif

}  // namespace engine
