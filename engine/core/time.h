#pragma once
// The engine's clocks. Game time is scaled by the time scale (0 stops it, with every scaled wait
// and tween); unscaled time always goes on. No frame counts for more than kLongestFrameStep on
// either clock, so a stall (a dragged window, a phone waking the app) does not fast-forward the
// game, and while the game is held (the app is in the background) its clock does not move.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// The two clocks a timed wait or a timestamp can be read on.
enum class TimeClock : std::uint8_t {
    Game,  // scaled: stands still while the time scale is 0
    Real,  // unscaled: always goes on
};

struct Time {
    static constexpr Seconds kLongestFrameStep = 0.25;

    Seconds time = 0;       // game clock
    Seconds deltaTime = 0;  // length of this frame on the game clock
    Seconds unscaledTime = 0;
    Seconds unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;  // frames begun since start-up
    int targetFrameRate = 60;
    bool held = false;  // the game clock stands still (the app is in the background)
    // Above 0 while something wants the frames that draw nothing to follow each other at once
    // rather than at the target frame rate: the start-up loading, each of whose steps waits for
    // the next frame behind a screen that does not change. A window's loop reads it; headless
    // frames are simulated and never wait anyway.
    int unpacedHolds = 0;

    // The step this frame counts for: realDelta, but never negative nor above the longest step.
    static Seconds FrameStep(Seconds realDelta) {
        return realDelta > 0 ? (realDelta < kLongestFrameStep ? realDelta : kLongestFrameStep) : 0;
    }

    // The reading of the named clock.
    Seconds Now(TimeClock clock) const { return clock == TimeClock::Game ? time : unscaledTime; }

    void Advance(Seconds realDelta) {
        const Seconds step = FrameStep(realDelta);
        unscaledDeltaTime = step;
        deltaTime = held ? 0 : step * timeScale;
        unscaledTime += step;
        time += deltaTime;
        ++frameCount;
    }
};

// Keeps Time::unpacedHolds raised for as long as it lives (a routine's local lives until the
// routine ends or is stopped).
class UnpacedFrames {
  public:
    explicit UnpacedFrames(Time& time) : time_(time) { ++time_.unpacedHolds; }
    ~UnpacedFrames() { --time_.unpacedHolds; }
    UnpacedFrames(const UnpacedFrames&) = delete;
    UnpacedFrames& operator=(const UnpacedFrames&) = delete;

  private:
    Time& time_;
};

}  // namespace engine
