/*
 * Works out how long a sound becomes at another rate and computes each output frame from the four
 * source frames around its position.
 */
#include "engine/audio/resampler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

long long ResampledFrames(long long frames, int fromRate, int toRate) {
    if (frames <= 0 || fromRate <= 0 || toRate <= 0) return 0;
    // Adding half the divisor rounds to nearest: 100 frames from 44100 to 48000 Hz come to 108.84,
    // which gives 109.
    return (frames * toRate + fromRate / 2) / fromRate;
}

std::vector<float> ResampleStereo(std::span<const float> stereo, int fromRate, int toRate) {
    const auto inFrames = static_cast<std::int64_t>(stereo.size() / 2);
    if (fromRate == toRate) return {stereo.begin(), stereo.begin() + inFrames * 2};
    const std::int64_t outFrames = ResampledFrames(inFrames, fromRate, toRate);
    std::vector<float> out(static_cast<std::size_t>(outFrames) * 2);
    // Neighbours outside the sound repeat its edge frame. An empty sound has no output frames, so
    // this never runs without a frame to clamp to.
    const auto at = [&](std::int64_t frame, int channel) {
        return stereo[static_cast<std::size_t>(std::clamp<std::int64_t>(frame, 0, inFrames - 1)) *
                          2 +
                      channel];
    };
    for (std::int64_t i = 0; i < outFrames; ++i) {
        // Exact rational source position, so long sounds do not drift.
        const std::int64_t scaled = i * fromRate;
        // From 44100 to 48000 Hz, output frame 2 sits at 88200 / 48000: base 1 and t 0.8375.
        const std::int64_t base = scaled / toRate;
        const float t = static_cast<float>(scaled % toRate) / static_cast<float>(toRate);
        for (int ch = 0; ch < 2; ++ch) {
            out[static_cast<std::size_t>(i) * 2 + ch] =
                CatmullRom(at(base - 1, ch), at(base, ch), at(base + 1, ch), at(base + 2, ch), t);
        }
    }
    return out;
}

}  // namespace engine
