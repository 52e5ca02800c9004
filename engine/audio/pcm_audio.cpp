/*
 * Brings mono or stereo decoder output to one interleaved stereo layout, cleaning each sample on
 * the way.
 */
#include "engine/audio/pcm_audio.h"

#include <cmath>
#include <cstddef>

namespace engine {

namespace {

float Sanitized(float s) {
    return std::isfinite(s) ? s : 0.0f;
}

}  // namespace

std::optional<std::vector<float>> ToStereo(std::span<const float> interleaved, int channels) {
    if (channels != 1 && channels != 2) return std::nullopt;
    // The division drops an incomplete frame at the end: five samples of stereo input give two
    // frames.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::vector<float> stereo(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = Sanitized(interleaved[i * channels]);
        const float right = channels == 2 ? Sanitized(interleaved[i * 2 + 1]) : left;
        stereo[i * 2] = left;
        stereo[i * 2 + 1] = right;
    }
    return stereo;
}

}  // namespace engine
