// When a single tween reads its start value, what it shows at chosen times and
// on which frame it completes.

#include <gtest/gtest.h>

#include "tests/support/param_names.h"
#include "tests/tween/tween_fixture.h"

namespace engine {
namespace {

using test::kFrame;
using test::Property;

class TweenTimingTest : public test::TweenTest {};

// Follows one tween over its whole life. At #59 it shows 59/60 and is still active; #60 brings the
// exact end value and the single completion. After that the write count has to stay the same.
TEST_F(TweenTimingTest, OneSecondLinearAtSixtyFps) {
    Property p;
    int completions = 0;
    TweenHandle tween = Linear(p, 1, 1).OnComplete([&] { ++completions; });
    tweens.Update(kFrame, kFrame);  // update #0 only starts the clock
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_EQ(p.writes, 1);
    Frames(30);  // through update #30
    EXPECT_NEAR(p.value, 0.5f, 1e-5f);
    Frames(29);  // #59
    EXPECT_LT(p.value, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);  // #60
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);
    const int writes = p.writes;
    Frames(5);
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(completions, 1);
}

// Summing 1/60 in binary drifts; none of these may finish a frame late (or early).
class CompletionFrameTest : public test::TweenTest, public ::testing::WithParamInterface<int> {};

TEST_P(CompletionFrameTest, CompletesOnTheFrameItsDurationEnds) {
    const int frames = GetParam();
    Property p;
    TweenHandle tween = Linear(p, 5, frames * kFrame);
    // Update #0 adds no time to the tween, so a duration of n frames ends on update #n. With n =
    // 1, the tween must still be active after Start() and be done one frame later.
    Start();
    Frames(frames - 1);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(p.value, 5.0f);
}

// The extra parentheses around the name generator keep the preprocessor from splitting it at the
// comma inside its braces.
INSTANTIATE_TEST_SUITE_P(Durations, CompletionFrameTest,
                         ::testing::Values(1, 6, 7, 10, 42, 59, 60, 61, 100, 180, 600, 3600),
                         (lumo::test::ByNumber{"", "Frames"}));

// Halfway through, the out-quad curve gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would show
// 0.5.
TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
    Property p;
    tweens.To({}, p.Getter(), p.Setter(), 1.0f, 1);
    Start();
    Frames(30);
    EXPECT_NEAR(p.value, 0.75f, 1e-5f);
}

// From 4 to 10, halfway is 7. A start read at creation would have been 0 and given 5.
TEST_F(TweenTimingTest, StartValueIsReadAtFirstUpdateNotAtCreation) {
    Property p;
    Linear(p, 10, 1);
    p.value = 4;  // moved after creation, before the first update
    Start();
    EXPECT_EQ(p.value, 4.0f);
    Frames(30);
    EXPECT_NEAR(p.value, 7.0f, 1e-4f);
}

TEST_F(TweenTimingTest, DelayWaitsBeforeReadingTheStart) {
    Property p;
    // The delay ends at frame 30, where the tween reads 2 and writes it back as its first write.
    // Halfway is then 2 + 8 * 0.5 = 6, and the end comes at frame 90.
    Linear(p, 10, 1).SetDelay(0.5);
    Start();
    Frames(15);
    EXPECT_EQ(p.writes, 0);
    p.value = 2;  // the value the tween must come from
    Frames(15);   // delay over: start read and applied
    EXPECT_EQ(p.value, 2.0f);
    EXPECT_EQ(p.writes, 1);
    Frames(30);
    EXPECT_NEAR(p.value, 6.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(p.value, 10.0f);
}

TEST_F(TweenTimingTest, TimeScaleZeroHoldsScaledTweensOnly) {
    Property scaled;
    Property unscaled;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUnscaled();
    Frames(31, /*scaled=*/0, /*unscaled=*/kFrame);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-5f);
    // The scaled tween had its first update while time stood still, and that one counts as its
    // start. All 30 frames here therefore move it, to 0.5, while the unscaled one reaches its 60th
    // frame and ends.
    Frames(30, kFrame, kFrame);
    EXPECT_NEAR(scaled.value, 0.5f, 1e-5f);
    EXPECT_EQ(unscaled.value, 1.0f);
}

// The end value is written and the callback runs on update #0, although no time has passed for the
// tween.
TEST_F(TweenTimingTest, ZeroDurationCompletesOnFirstUpdate) {
    Property p;
    int completions = 0;
    Linear(p, 3, 0).OnComplete([&] { ++completions; });
    Start();
    EXPECT_EQ(p.value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, TweenCreatedByCallbackStartsNextUpdate) {
    Property p;
    TweenHandle second;
    // The new tween is created in the middle of update #60 and must not be stepped there. It reads
    // its start, 1, on #61, is halfway on #91 and ends on #121.
    Linear(p, 1, 1).OnComplete([&] { second = Linear(p, 0, 1); });
    Frames(61);  // #0..#60: the first completes at #60 and creates the second
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    Frames(1);  // #61: its clock starts, from 1
    EXPECT_EQ(p.value, 1.0f);
    Frames(30);
    EXPECT_NEAR(p.value, 0.5f, 1e-5f);
    Frames(30);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_FALSE(second.IsActive());
}

// Each component is blended separately, alpha included: it goes from 1 to 0 and is 0.5 halfway.
// The halfway checks allow for rounding, but the end values must match exactly.
TEST_F(TweenTimingTest, VectorAndColourValues) {
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color c = Color::Black();
    tweens
        .To(
            {}, [&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -4}, 1)
        .SetEase(Ease::Linear);
    tweens
        .To(
            {}, [&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 5, -1}, 1)
        .SetEase(Ease::Linear);
    tweens
        .To(
            {}, [&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    Start();
    Frames(30);
    EXPECT_NEAR(v2.x, 1, 1e-5f);
    EXPECT_NEAR(v2.y, -2, 1e-5f);
    EXPECT_NEAR(v3.x, 2, 1e-5f);
    EXPECT_NEAR(v3.y, 3, 1e-5f);
    EXPECT_NEAR(v3.z, 0, 1e-5f);
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    Frames(30);
    EXPECT_EQ(v2, Vec2(2, -4));
    EXPECT_EQ(v3, Vec3(3, 5, -1));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
}

TEST_F(TweenTimingTest, EndValueIsExactDespiteRounding) {
    // 0.1 + (0.7 - 0.1) * 1 is not 0.7 in float.
    Property p{0.1f};
    // The last step has to assign the given end value itself instead of calculating it, or the
    // exact comparison below fails.
    Linear(p, 0.7f, 0.5);
    Start();
    Frames(30);
    EXPECT_EQ(p.value, 0.7f);
}

TEST_F(TweenTimingTest, NegativeDeltaCountsAsZero) {
    Property p;
    Linear(p, 1, 1);
    Start();
    // Ten steps of a full second backwards must not carry the value below its start.
    Frames(10, -1, -1);
    EXPECT_EQ(p.value, 0.0f);
}

TEST_F(TweenTimingTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    // A timer behaves like a tween with nothing to write: it fires at frame 30, reports itself
    // complete and does not fire again.
    TweenHandle timer = tweens.DelayedCall(0.5, [&] { ++calls; });
    Start();
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer.IsComplete());
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTimingTest, ActiveCountTracksRunningTweens) {
    Property a;
    Property b;
    Linear(a, 1, 0.5);
    Linear(b, 1, 1);
    // Tweens count as active from creation, before any update. The first 31 updates then finish
    // `a` on #30, and the next 30 finish `b` on #60.
    EXPECT_EQ(tweens.ActiveCount(), 2);
    Frames(31);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Frames(30);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
