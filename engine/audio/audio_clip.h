#pragma once
// A sound ready to mix: decoded and converted to the output rate when it is loaded, so playing
// it costs no decoding and no rate conversion.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class AudioClip {
  public:
    // `stereo` is interleaved left/right at `sampleRate` frames per second.
    AudioClip(std::string name, int sampleRate, std::vector<float> stereo);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Frames() const { return static_cast<int>(stereo_.size() / 2); }
    Seconds Length() const;
    std::span<const float> Samples() const { return stereo_; }

  private:
    std::string name_;
    int sampleRate_;
    std::vector<float> stereo_;
};

// Decodes a WAV or Ogg Vorbis file (told apart by its first bytes, not its name) and converts it
// to `outputRate`. Returns nullptr when the bytes are neither or cannot be decoded, with the
// reason in `reason` when given.
std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason = nullptr);

}  // namespace engine
