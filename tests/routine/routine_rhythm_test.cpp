// Waits on absolute clock readings: a chain keeps its rhythm where waits of a length drift.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/scene.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Routine;
using engine::Seconds;
using engine::TimeClock;

class Host : public engine::ComponentOf<Host> {};

struct RoutineRhythmTest : ::testing::Test {
    std::vector<std::int64_t> frames;  // before the engine: routines torn down with it touch it
    lumo::test::TestEngine t;
    Host* host = t.scene().CreateObject("host")->AddComponent<Host>();
    std::int64_t Frame() const { return t.engine->GetTime().frameCount; }
};

// Ten beats of 0.025 s (a frame and a half at 60 frames per second) after the frame it starts in.
Routine TenBeatsOfLength(std::vector<std::int64_t>& frames, const engine::Time& time) {
    for (int beat = 0; beat < 10; ++beat) {
        co_await engine::WaitSeconds(0.025);
        frames.push_back(time.frameCount);
    }
}

Routine TenBeatsOnTheClock(std::vector<std::int64_t>& frames, const engine::Time& time,
                           TimeClock clock) {
    Seconds due = time.Now(clock);
    for (int beat = 0; beat < 10; ++beat) {
        due += 0.025;
        co_await engine::WaitUntilTime(clock, due);
        frames.push_back(time.frameCount);
    }
}

TEST_F(RoutineRhythmTest, WaitsOfALengthDriftAFrameAtATime) {
    const std::int64_t start = Frame();
    host->StartRoutine(TenBeatsOfLength(frames, t.engine->GetTime()));
    t.Step(25);
    ASSERT_EQ(frames.size(), 10u);
    // Each wait counts from the frame it resumed in, half a frame late every time.
    EXPECT_EQ(frames.back() - start, 20);
}

TEST_F(RoutineRhythmTest, WaitsUntilClockReadingsKeepTheRhythmOnBothClocks) {
    for (TimeClock clock : {TimeClock::Game, TimeClock::Real}) {
        SCOPED_TRACE(clock == TimeClock::Game ? "game clock" : "real clock");
        frames.clear();
        const std::int64_t start = Frame();
        host->StartRoutine(TenBeatsOnTheClock(frames, t.engine->GetTime(), clock));
        t.Step(20);
        ASSERT_EQ(frames.size(), 10u);
        std::vector<std::int64_t> after;
        for (std::int64_t f : frames) after.push_back(f - start);
        // Beat k is due at k * 1.5 frames: each one resumes in the first frame at or after it.
        EXPECT_EQ(after, (std::vector<std::int64_t>{2, 3, 5, 6, 8, 9, 11, 12, 14, 15}));
    }
}

TEST_F(RoutineRhythmTest, TheGameClockStandsStillUnderTimeScaleZeroAndTheRealOneDoesNot) {
    std::vector<std::int64_t> real;
    const Seconds gameDue = t.engine->GetTime().Now(TimeClock::Game) + 0.1;
    const Seconds realDue = t.engine->GetTime().Now(TimeClock::Real) + 0.1;
    auto wait = [](std::vector<std::int64_t>& out, const engine::Time& time, TimeClock clock,
                   Seconds due) -> Routine {
        co_await engine::WaitUntilTime(clock, due);
        out.push_back(time.frameCount);
    };
    host->StartRoutine(wait(frames, t.engine->GetTime(), TimeClock::Game, gameDue));
    host->StartRoutine(wait(real, t.engine->GetTime(), TimeClock::Real, realDue));
    t.engine->GetTime().timeScale = 0;
    t.Step(12);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(real.size(), 1u);
    t.engine->GetTime().timeScale = 1;
    t.Step(6);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(RoutineRhythmTest, AReadingAlreadyPastResumesInTheNextFrameNotTheSameOne) {
    t.Step(3);
    const std::int64_t start = Frame();
    const Seconds past = t.engine->GetTime().Now(TimeClock::Game) - 1;
    auto wait = [](std::vector<std::int64_t>& out, const engine::Time& time,
                   Seconds due) -> Routine {
        co_await engine::WaitUntilTime(TimeClock::Game, due);
        out.push_back(time.frameCount);
    };
    host->StartRoutine(wait(frames, t.engine->GetTime(), past));
    EXPECT_TRUE(frames.empty());
    t.Step();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start + 1}));
}

}  // namespace
