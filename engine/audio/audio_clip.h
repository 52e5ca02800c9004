#pragma once
// A sound ready to mix. An effect is decoded and converted to the output rate when it is loaded,
// so playing it costs no decoding and no rate conversion. Music is kept as its file's Vorbis
// pages, some thirty times smaller than decoded, and each voice playing it decodes and converts it
// as it goes (ClipStream); its samples are the same as the whole-decoded clip's. Music may also
// be awaited: known at load only by its shape (length, rate, channels), its pages arriving later
// (the browser fetches its music after the first frame); until then its voices play silence in
// step with the clip's clock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A Vorbis stream kept as it came from the file.
struct EncodedSound {
    std::vector<std::uint8_t> pages;  // the whole pages that passed the container check
    int channels = 0;                 // 1 or 2
    int sampleRate = 0;               // the file's
    long long frames = 0;             // the whole stream, at the file's rate
};

class AudioClip {
  public:
    // `stereo` is interleaved left/right at `sampleRate` frames per second.
    AudioClip(std::string name, int sampleRate, std::vector<float> stereo);
    // A streamed clip playing at `sampleRate` (the mixer's), converted from the file's rate.
    AudioClip(std::string name, int sampleRate, EncodedSound encoded);
    // An awaited streamed clip: `shape` has no pages yet, only the stream's channels, rate and
    // frames, which fix the clip's length now, as its file's last page would.
    struct Awaited {};
    AudioClip(std::string name, int sampleRate, EncodedSound shape, Awaited);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Frames() const { return frames_; }
    Seconds Length() const;
    // The decoded samples; empty for a streamed clip.
    std::span<const float> Samples() const { return stereo_; }
    bool IsStreamed() const { return encoded_.has_value(); }
    // The stream a streamed clip decodes from; null for a decoded one, and for an awaited one
    // until its pages have arrived.
    const EncodedSound* Encoded() const { return encoded_ && !awaited_ ? &*encoded_ : nullptr; }
    bool IsAwaited() const { return awaited_; }
    // Gives an awaited clip its file. The file must hold the stream promised, to the frame:
    // the game has planned with its length since the load. False (with the reason) when it
    // does not, when it is not a stream StreamClip would take, or when the clip is not awaited;
    // the clip then stays as it was.
    bool Arrive(std::span<const std::uint8_t> bytes, std::string* reason = nullptr);
    // What the clip keeps in memory: its samples or its pages.
    std::size_t HeldBytes() const;

  private:
    std::string name_;
    int sampleRate_;
    std::vector<float> stereo_;
    std::optional<EncodedSound> encoded_;
    bool awaited_ = false;
    int frames_ = 0;
};

// Decodes a WAV or Ogg Vorbis file (told apart by its first bytes, not its name) and converts it
// to `outputRate`. Returns nullptr when the bytes are neither or cannot be decoded, with the
// reason in `reason` when given.
std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason = nullptr);

// The same for music: an Ogg Vorbis file goes through the same container check and is opened by
// the decoder, which must find audio in it, and is then kept streamed, its length read from its
// last page. A WAVE file is decoded as DecodeClip does (its samples are no bigger kept decoded).
std::shared_ptr<const AudioClip> StreamClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason = nullptr);

}  // namespace engine
