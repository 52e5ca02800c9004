#pragma once
// Sample-rate conversion, done once when a clip is loaded so that mixing is a plain sum.

#include <span>
#include <vector>

namespace engine {

// Frames a sound of `frames` frames has after conversion from `fromRate` to `toRate`
// (rounded to the nearest frame, so one second always stays exactly one second).
long long ResampledFrames(long long frames, int fromRate, int toRate);

// Converts interleaved stereo with 4-point cubic (Catmull-Rom) interpolation: smoother than
// linear on the upsampling we mostly do (22.05/44.1 kHz sources to a 48 kHz device) and cheap
// enough because it only runs at load. Both rates must be positive; equal rates copy.
std::vector<float> ResampleStereo(std::span<const float> stereo, int fromRate, int toRate);

}  // namespace engine
