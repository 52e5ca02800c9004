#pragma once
// Keyframed motion of an object's parts: each track moves one property of one part, with
// straight-line interpolation between keys. Clips are plain data, shared by every animator
// that plays them.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class AnimProperty {
    Position,  // local position (x, y, z)
    Rotation,  // local rotation in degrees (first value)
    Scale,     // local scale (x, y, z)
    Color,     // r, g, b, a through the part's AnimColorTarget
};

// Up to four numbers; which ones count depends on the track's property.
using AnimValue = std::array<float, 4>;

struct AnimKey {
    Seconds time = 0;
    AnimValue value{};
};

struct AnimTrack {
    // Names joined by "/" below the animated object; empty means the object itself.
    std::string part;
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;  // at least one, times non-decreasing
};

struct AnimClip {
    Seconds length = 0;
    std::vector<AnimTrack> tracks;
};

// The track's value at `time`: the first key's before it, the last key's after the last, a
// straight line between the two keys around it otherwise. Two keys at the same time make a
// jump: from that time on, the later one holds.
AnimValue SampleTrack(const AnimTrack& track, Seconds time);

}  // namespace engine
