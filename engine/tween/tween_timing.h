#pragma once
// Time arithmetic shared by the tween system's sources.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_node.h"

namespace engine::detail {

// Times this close to an end count as reached, so that summing frame deltas
// (1/60 is not exact in binary) never makes a tween finish a frame late.
inline constexpr Seconds kEndEpsilon = 1e-6;

inline bool LoopsForever(const TweenNode& node) {
    return node.loops < 0;
}
inline int PlayCount(const TweenNode& node) {
    return std::max(node.loops, 1);
}

// Delay plus every play; infinite for a tween that loops forever.
inline Seconds TotalTime(const TweenNode& node) {
    if (LoopsForever(node)) return std::numeric_limits<Seconds>::infinity();
    return node.delay + node.duration * PlayCount(node);
}

// Where the last play leaves the value: an even number of yoyo plays ends
// back at the start.
inline float FinalProgress(const TweenNode& node) {
    const bool endsReversed =
        node.loopType == LoopType::Yoyo && !LoopsForever(node) && PlayCount(node) % 2 == 0;
    return endsReversed ? 0.0f : 1.0f;
}

// Normalized progress within the current play, `local` seconds after the
// delay, for a tween that has not reached its end.
inline float ProgressAt(const TweenNode& node, Seconds local) {
    if (node.duration <= kEndEpsilon) return 1.0f;
    const Seconds plays = local / node.duration;
    // Within a microsecond of a boundary counts as the next play's start.
    const Seconds play = std::floor(plays + kEndEpsilon / node.duration);
    float progress = static_cast<float>(std::clamp(plays - play, 0.0, 1.0));
    const bool backward =
        node.loopType == LoopType::Yoyo && (static_cast<long long>(play) & 1) != 0;
    if (backward) progress = 1.0f - progress;
    return progress;
}

inline bool TargetAlive(const TweenNode& node) {
    return !node.target.alive || node.target.alive();
}

}  // namespace engine::detail
