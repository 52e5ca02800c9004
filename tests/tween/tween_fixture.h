#pragma once
// Shared by the tween tests: a system stepped in 60 fps frames and a float
// property that records how often it was written.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween_system.h"

namespace engine::test {

inline constexpr Seconds kFrame = 1.0 / 60.0;

struct Property {
    float value = 0;
    int writes = 0;
    std::function<float()> Getter() {
        return [this] { return value; };
    }
    std::function<void(float)> Setter() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

class TweenTest : public ::testing::Test {
  protected:
    // A linear tween of `p` to `end`, so values at chosen times are easy to state.
    TweenHandle Linear(Property& p, float end, Seconds duration, TweenTarget target = {}) {
        return tweens.To(std::move(target), p.Getter(), p.Setter(), end, duration)
            .SetEase(Ease::Linear);
    }
    void Frames(int count, Seconds scaled = kFrame, Seconds unscaled = kFrame) {
        for (int i = 0; i < count; ++i) tweens.Update(scaled, unscaled);
    }
    // The first update of a tween only starts its clock.
    void Start() { tweens.Update(kFrame, kFrame); }

    TweenSystem tweens;
};

}  // namespace engine::test
