// Routine timing, nesting, handles and ownership.
// Coroutine lambdas are named so that their captures outlive the routine.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/scene.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Routine;

// Has no behaviour of its own; a routine needs a component to start it and own it.
class Host : public engine::ComponentOf<Host> {};

struct RoutineTest : ::testing::Test {
    // Members are destroyed in reverse order, so the engine goes first and this vector is still
    // there for it.
    std::vector<std::string> log;  // before the engine: routines torn down with it may touch it
    lumo::test::TestEngine t;
    engine::Object* object = t.scene().CreateObject("host");
    Host* host = object->AddComponent<Host>();
    std::int64_t Frame() const { return t.engine->GetTime().frameCount; }
};

// The log is held by reference and must outlive the routine, while the text is taken by value and
// lives in the coroutine's frame across the wait. The "begin" note shows whether the body was
// entered at all.
Routine WaitThenNote(std::vector<std::string>& log, engine::Seconds s, std::string what) {
    log.push_back("begin");
    co_await engine::WaitSeconds(s);
    log.push_back(what);
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndAHalfSecondWaitResumesInTheFirstFrameAtOrAfterIt) {
    host->StartRoutine(WaitThenNote(log, 0.5, "done"));
    // Checked before any Step, so the part up to the first wait must have run within StartRoutine.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    t.Step(29);
    EXPECT_EQ(log.size(), 1u) << "29 frames are 0.483 s";
    t.Step();
    EXPECT_EQ(log.back(), "done") << "frame 30 is 0.5 s";
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButRealWaitsGoOn) {
    host->StartRoutine(WaitThenNote(log, 0.1, "game"));
    // This lambda is a temporary that is gone before the wait ends. It therefore captures nothing
    // and gets the log as a parameter, which the coroutine frame keeps.
    host->StartRoutine([](std::vector<std::string>& l) -> Routine {
        co_await engine::WaitRealSeconds(0.1);
        l.push_back("real");
    }(log));
    // Both waits have already begun when the clock stops. Thirty frames are 0.5 s of real time,
    // well past 0.1 s, yet the game wait has not moved and still needs its 6 frames afterwards.
    t.engine->GetTime().timeScale = 0;
    t.Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "real"}));
    t.engine->GetTime().timeScale = 1;
    t.Step(6);
    EXPECT_EQ(log.back(), "game");
}

TEST_F(RoutineTest, NextFrameResumesOneFrameLaterAndNestedRoutinesRunToTheirEnd) {
    std::vector<std::int64_t> frames;
    auto inner = [&]() -> Routine {
        frames.push_back(Frame());
        co_await engine::NextFrame();
        frames.push_back(Frame());
    };
    auto body1 = [&]() -> Routine {
        co_await inner();
        frames.push_back(Frame());
        co_await engine::NextFrame();
        frames.push_back(Frame());
    };
    host->StartRoutine(body1());
    t.Step(3);
    // The inner routine notes frame 0 inside StartRoutine and frame 1 after its wait. The outer
    // one continues in that same frame, hence the second 1, and its own wait ends in frame 2.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 1, 2}));
}

TEST_F(RoutineTest, ConditionWaitsPollOncePerFrameAndADoneConditionDoesNotHoldBack) {
    bool done = true;
    int polls = 0;
    auto body2 = [&]() -> Routine {
        // The condition is false from the start, so the routine goes straight on without giving up
        // the frame.
        co_await engine::WaitWhile([&] { return !done; });
        log.push_back("passed at once");
        done = false;
        co_await engine::WaitWhile([&] {
            ++polls;
            return !done;
        });
        log.push_back("released");
    };
    host->StartRoutine(body2());
    EXPECT_EQ(log, (std::vector<std::string>{"passed at once"}));
    // Leaves out any poll made while the routine was starting, so that just the three frames are
    // counted.
    int before = polls;
    t.Step(3);
    EXPECT_EQ(polls - before, 3) << "one poll per frame";
    done = true;
    t.Step();
    EXPECT_EQ(log.back(), "released");
}

TEST_F(RoutineTest, AHandleStopsItsRoutineAndCanBeWaitedOn) {
    engine::RoutineHandle h = host->StartRoutine(WaitThenNote(log, 1, "never"));
    // The handle is passed by value, and the copy refers to the same routine: stopping h releases
    // the routine that waits on other. Being stopped counts as an end, just like running to the
    // last line.
    host->StartRoutine([](engine::RoutineHandle other, std::vector<std::string>& l) -> Routine {
        co_await other;
        l.push_back("other ended");
    }(h, log));
    EXPECT_TRUE(h.IsRunning());
    t.Step(2);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    t.Step(120);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "other ended"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    engine::RoutineHandle h = host->StartRoutine(WaitThenNote(log, 0.1, "never"));
    // Deactivation stops the routine at once, with no Step in between. Destroy further down takes
    // effect at the end of a frame, so there a Step comes before the check.
    object->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    object->SetActive(true);
    t.Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "reactivation does not bring it back";

    engine::RoutineHandle h2 = host->StartRoutine(WaitThenNote(log, 0.1, "never either"));
    t.scene().Destroy(object);
    t.Step();
    EXPECT_FALSE(h2.IsRunning());
    t.Step(30);
    EXPECT_EQ(log.back(), "begin");
}

// The routine switches off its owner while its own body is running. The body must be allowed to go
// on to the next co_await, so the note after SetActive is written and the one after the wait is
// not.
TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    auto body3 = [&]() -> Routine {
        object->SetActive(false);
        log.push_back("after deactivation");
        co_await engine::NextFrame();
        log.push_back("never");
    };
    host->StartRoutine(body3());
    t.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after deactivation"}));
}

TEST_F(RoutineTest, AnInactiveOwnerCannotStartARoutine) {
    object->SetActive(false);
    engine::RoutineHandle h = host->StartRoutine(WaitThenNote(log, 0.1, "x"));
    EXPECT_FALSE(h.IsRunning());
    // Not even "begin" was noted: calling the coroutine function runs nothing until a start
    // succeeds.
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEndsWithoutTakingTheGameDown) {
    host->StartRoutine([]() -> Routine {
        // Moves the throw out of StartRoutine and into a Step, where the engine's own loop has to
        // catch it.
        co_await engine::NextFrame();
        throw std::runtime_error("bad data");
    }());
    t.Step(2);
    auto& lines = t.engine->GetLog().Captured();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "routine failed: bad data");
    EXPECT_EQ(t.engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, ManyChainedNestedRoutinesDoNotGrowTheStack) {
    int depth = 0;
    std::function<Routine(int)> chain = [&](int n) -> Routine {
        if (n > 0) co_await chain(n - 1);
        ++depth;
    };
    // No routine in the chain waits, so all 5001 of them, for n from 5000 down to 0, begin and
    // finish within this one call. Resuming each from inside the one before would nest thousands
    // of calls, both going down and coming back.
    host->StartRoutine(chain(5000));
    EXPECT_EQ(depth, 5001);
}

}  // namespace
