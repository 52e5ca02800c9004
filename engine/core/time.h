#pragma once
// The engine's clocks. Game time is scaled by the time scale (0 stops it, with every scaled wait
// and tween); unscaled time always goes on.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

struct Time {
    Seconds time = 0;       // game clock
    Seconds deltaTime = 0;  // length of this frame on the game clock
    Seconds unscaledTime = 0;
    Seconds unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;  // frames begun since start-up
    int targetFrameRate = 60;

    void Advance(Seconds realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        unscaledTime += realDelta;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
