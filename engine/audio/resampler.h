#pragma once
// Sample-rate conversion: done once when an effect is loaded, so that mixing it is a plain sum;
// for streamed music, a little at a time as it plays (ClipStream), with the same arithmetic.

#include <span>
#include <vector>

namespace engine {

// Frames a sound of `frames` frames has after conversion from `fromRate` to `toRate`
// (rounded to the nearest frame, so one second always stays exactly one second).
long long ResampledFrames(long long frames, int fromRate, int toRate);

// The interpolation between source frames p1 and p2 at fraction t, with their neighbours.
inline float CatmullRom(float p0, float p1, float p2, float p3, float t) {
    const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
    const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c = -0.5f * p0 + 0.5f * p2;
    return ((a * t + b) * t + c) * t + p1;
}

// Converts interleaved stereo with 4-point cubic (Catmull-Rom) interpolation: smoother than
// linear on the upsampling we mostly do (22.05/44.1 kHz sources to a 48 kHz device) and cheap
// enough because for effects it only runs at load. Both rates must be positive; equal rates copy.
std::vector<float> ResampleStereo(std::span<const float> stereo, int fromRate, int toRate);

}  // namespace engine
