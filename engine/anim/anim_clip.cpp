/*
 * Finds the keys around a time by binary search and interpolates all four numbers alike, whichever
 * of them the property uses.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>

namespace engine {

AnimValue SampleTrack(const AnimTrack& track, Seconds time) {
    const std::vector<AnimKey>& keys = track.keys;
    if (keys.empty()) return {};
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](Seconds t, const AnimKey& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const AnimKey& a = *(after - 1);
    const AnimKey& b = *after;
    // The divisor is never zero: upper_bound leaves a at or before the time and b strictly after
    // it.
    const float f = static_cast<float>((time - a.time) / (b.time - a.time));
    AnimValue out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Lerp(a.value[i], b.value[i], f);
    return out;
}

}  // namespace engine
