#pragma once
// Decoded sound before it becomes a clip: what every decoder hands on, so that the clip builder
// only ever deals with one layout.

#include <optional>
#include <span>
#include <vector>

namespace engine {

// Stereo, interleaved (left, right, left, ...), float samples nominally in [-1, 1], at the rate
// the file was recorded at.
struct PcmAudio {
    int sampleRate = 0;
    std::vector<float> stereo;

    int Frames() const { return static_cast<int>(stereo.size() / 2); }
};

// The most frames a decoded sound may have, so that frame counts (and the resampled count at a
// higher output rate) always fit an int. About three hours at 48 kHz.
inline constexpr long long kMaxPcmFrames = 1LL << 29;

// Turns interleaved samples with `channels` channels into stereo: mono is copied to both sides.
// More than two channels has no layout we could fold down without guessing, so it is refused.
// Non-finite samples become silence so that one bad value cannot poison the whole mix.
std::optional<std::vector<float>> ToStereo(std::span<const float> interleaved, int channels);

}  // namespace engine
