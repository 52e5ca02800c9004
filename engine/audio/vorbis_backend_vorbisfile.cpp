// The desktop decoder: the system's libvorbisfile reading from memory; see vorbis_backend.h.
#ifdef LUMO_VORBISFILE

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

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

// A stream that is nothing but gaps ends after this many rather than keep us reading.
constexpr int kMaxHoles = 64;

class VorbisfileDecoder final : public VorbisDecoder {
  public:
    VorbisfileDecoder(std::span<const std::uint8_t> pages, int channels)
        : VorbisDecoder(channels), stream_{pages, 0} {}
    VorbisfileDecoder(const VorbisfileDecoder&) = delete;
    VorbisfileDecoder& operator=(const VorbisfileDecoder&) = delete;
    ~VorbisfileDecoder() override {
        if (open_) ov_clear(&file_);
    }

    // Opens the library's reader on our bytes and checks the stream's shape; the object must
    // not move afterwards (the library keeps a pointer to the stream).
    bool Open() {
        const ov_callbacks callbacks{&engine::Read, &Seek, nullptr, &Tell};
        open_ = ov_open_callbacks(&stream_, &file_, nullptr, 0, callbacks) == 0;
        if (!open_) return false;
        const vorbis_info* info = ov_info(&file_, -1);
        if (info == nullptr || info->channels != Channels() || info->rate <= 0) return false;
        SetSampleRate(static_cast<int>(info->rate));
        return true;
    }

    long long TotalFrames() override {
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        return total >= 0 ? static_cast<long long>(total) : -1;
    }

    int Read(float* interleaved, int maxFrames) override {
        const int channels = Channels();
        while (maxFrames > 0) {
            float** planes = nullptr;
            int section = 0;
            const long frames = ov_read_float(&file_, &planes, maxFrames, &section);
            // A gap in the data: the library resynchronises.
            if (frames == OV_HOLE && ++holes_ < kMaxHoles) continue;
            if (frames <= 0) return 0;
            // One logical stream only (the container check refused chains), so the layout holds.
            for (long i = 0; i < frames; ++i)
                for (int ch = 0; ch < channels; ++ch) *interleaved++ = planes[ch][i];
            return static_cast<int>(frames);
        }
        return 0;
    }

    bool Rewind() override {
        holes_ = 0;
        return ov_pcm_seek(&file_, 0) == 0;
    }

    bool SeekTo(long long frame) override {
        holes_ = 0;
        return ov_pcm_seek(&file_, static_cast<ogg_int64_t>(frame)) == 0;
    }

  private:
    MemoryStream stream_;
    OggVorbis_File file_{};
    bool open_ = false;
    int holes_ = 0;
};

}  // namespace

std::unique_ptr<VorbisDecoder> OpenVorbisDecoder(std::span<const std::uint8_t> pages,
                                                 int channels) {
    auto decoder = std::make_unique<VorbisfileDecoder>(pages, channels);
    if (!decoder->Open()) return nullptr;
    return decoder;
}

}  // namespace engine

#endif  // LUMO_VORBISFILE
