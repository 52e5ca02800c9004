#pragma once
// The Vorbis decoder behind the Ogg container check. The desktop build decodes with the system's
// libvorbisfile, which held up under fuzzing where the single-header decoder did not; a build
// without it (the browser) falls back to that decoder, which then only ever sees streams that
// passed the container check.
//
// Both decode a chunk at a time, so that music can be decoded while it plays; decoding a whole
// sound is the same reading done to the end.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/audio/pcm_audio.h"

namespace engine {

class VorbisDecoder {
  public:
    virtual ~VorbisDecoder() = default;

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // The frames the whole stream decodes to, read from its last page rather than by decoding;
    // -1 when the decoder cannot tell.
    virtual long long TotalFrames() = 0;
    // Decodes up to `maxFrames` frames into `interleaved` (Channels() samples a frame) and
    // returns how many it wrote: 0 at the end of the stream, or where the decoder cannot go on.
    virtual int Read(float* interleaved, int maxFrames) = 0;
    // Back to the first frame; false when the decoder cannot get there.
    virtual bool Rewind() = 0;
    // To `frame` (from the start of the stream), so that Read goes on from there with the
    // samples a decoding from the start would give; false when the decoder cannot get there.
    virtual bool SeekTo(long long frame) = 0;

  protected:
    explicit VorbisDecoder(int channels) : channels_(channels) {}
    // Once the decoder has read the stream's headers.
    void SetSampleRate(int rate) { sampleRate_ = rate; }

  private:
    int channels_;
    int sampleRate_ = 0;
};

// A decoder over `pages`, a stream CheckOggVorbis accepted (its whole pages only) with
// `channels` channels, reading them in place: the bytes must outlive it. Null when the decoder
// refuses the stream or it has another channel count.
std::unique_ptr<VorbisDecoder> OpenVorbisDecoder(std::span<const std::uint8_t> pages, int channels);

// The single-header decoder by name, whichever one the build uses, so that both can be tested
// on the desktop. Only ever give it streams that passed the container check.
std::unique_ptr<VorbisDecoder> OpenStbVorbisDecoder(std::span<const std::uint8_t> pages,
                                                    int channels);

// Frames pulled per decode call; only affects how often we call into the decoder.
inline constexpr int kVorbisChunkFrames = 4096;

// Decodes the whole stream with `decoder` into stereo at its own rate. nullopt when it holds
// no audio or more than kMaxPcmFrames.
std::optional<PcmAudio> DecodeWholeStream(VorbisDecoder& decoder);

}  // namespace engine
