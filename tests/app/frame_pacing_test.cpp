// When the window's loop starts its next frame.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "app/frame_pacing.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

struct PacingCase {
    const char* name;
    // A count and not a flag: with 2 holds the loop is as unpaced as with 1.
    int unpacedHolds;
    bool drew;
    int targetFrameRate;
    double waitMs;  // from the last frame's start to the next's
};

void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

// The wait drops to 0 only when a hold is set and the last frame drew nothing; otherwise it is one
// frame length, 1000 / rate in milliseconds.
TEST_P(FramePacing, NextFrameStartsAfterTheFrameLengthUnlessUnpacedAndUndrawn) {
    const PacingCase& c = GetParam();
    engine::Time time;
    time.unpacedHolds = c.unpacedHolds;
    time.targetFrameRate = c.targetFrameRate;
    // Any start time would do, since only the difference from it is checked.
    const Clock::time_point start = Clock::now();
    const double wait = Ms(lumo::app::NextFrameStart(start, time, c.drew) - start).count();
    EXPECT_NEAR(wait, c.waitMs, 1e-3);
}

// The cases pair holds with drawing, then vary the rate: 30 gives about 33.3 ms, and a rate of 0
// falls back to 60, about 16.7 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacing,
    ::testing::Values(PacingCase{"PacedFrameThatDrew", 0, true, 60, 1000.0 / 60},
                      PacingCase{"PacedFrameThatDrewNothing", 0, false, 60, 1000.0 / 60},
                      PacingCase{"UnpacedFrameThatDrewNothing", 1, false, 60, 0},
                      PacingCase{"UnpacedFrameThatDrew", 1, true, 60, 1000.0 / 60},
                      PacingCase{"TwoHoldsFrameThatDrewNothing", 2, false, 60, 0},
                      PacingCase{"ThirtyFramesASecond", 0, false, 30, 1000.0 / 30},
                      PacingCase{"NoRateMeansSixty", 0, true, 0, 1000.0 / 60}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
