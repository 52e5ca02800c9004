// The desktop decoder: the system's libvorbisfile reading from memory; see vorbis_backend.h.
#ifdef LUMO_VORBISFILE

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/audio/vorbis_backend.h"

namespace engine {

namespace {

// The bytes the library reads through its callbacks, with the read position.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (stream->bytes.size() - stream->pos) / size);
    std::memcpy(into, stream->bytes.data() + stream->pos, items * size);
    stream->pos += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream->bytes.size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(stream->pos);
    if (whence == SEEK_END) to += size;
    if (to < 0 || to > size) return -1;
    stream->pos = static_cast<std::size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->pos);
}

constexpr int kMaxHoles = 64;

struct FileCloser {
    OggVorbis_File* file;
    ~FileCloser() { ov_clear(file); }
};

}  // namespace

std::optional<PcmAudio> DecodeVorbisStream(std::span<const std::uint8_t> pages, int channels) {
    MemoryStream stream{pages, 0};
    const ov_callbacks callbacks{&Read, &Seek, nullptr, &Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
    const FileCloser closer{&file};
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels != channels || info->rate <= 0) return std::nullopt;

    std::vector<float> interleaved;
    int holes = 0;
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &planes, 4096, &section);
        // A gap in the data: the library resynchronises. A stream that is nothing but gaps
        // ends here rather than keep us reading.
        if (frames == OV_HOLE && ++holes < kMaxHoles) continue;
        if (frames <= 0) break;
        // One logical stream only (the container check refused chains), so the layout holds.
        for (long i = 0; i < frames; ++i)
            for (int ch = 0; ch < channels; ++ch) interleaved.push_back(planes[ch][i]);
        if (interleaved.size() / channels > static_cast<std::size_t>(kMaxPcmFrames)) {
            return std::nullopt;
        }
    }
    if (interleaved.empty()) return std::nullopt;
    auto stereo = ToStereo(interleaved, channels);
    if (!stereo) return std::nullopt;
    return PcmAudio{static_cast<int>(info->rate), std::move(*stereo)};
}

}  // namespace engine

#endif  // LUMO_VORBISFILE
