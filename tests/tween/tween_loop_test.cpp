/*
 * Checks how repeated plays of a tween map time to values, for single tweens and for sequences.
 * Restart jumps back to the start value for each play, while yoyo runs every other play backward,
 * so the number of plays decides where the tween ends. The completion callback belongs to the
 * whole run and fires once, after the last play. Frame counts are sums of 1/60 s steps after the
 * frame that starts the clock.
 */
#include <gtest/gtest.h>

#include "tests/tween/tween_fixture.h"

namespace engine {
namespace {

using test::Property;

class TweenLoopTest : public test::TweenTest {};

// Three plays of one second take 180 frames. The checks at frames 179 and 180 pin the end to the
// exact frame, and the last play must stay on 4 instead of jumping back to 0.
TEST_F(TweenLoopTest, RestartPlaysFromTheStartEachTime) {
    Property p;
    int completions = 0;
    TweenHandle tween = Linear(p, 4, 1).SetLoops(3).OnComplete([&] { ++completions; });
    Start();
    Frames(15);
    EXPECT_NEAR(p.value, 1.0f, 1e-4f);
    Frames(60);  // 1.25 s: second play
    EXPECT_NEAR(p.value, 1.0f, 1e-4f);
    Frames(75);  // 2.5 s: third play
    EXPECT_NEAR(p.value, 2.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);  // 3 s
    EXPECT_EQ(p.value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// At 1.25 s the return trip is a quarter done, so the value is 4 * 0.75 = 3.
TEST_F(TweenLoopTest, YoyoComesBackAlongTheSameCurve) {
    Property p;
    Linear(p, 4, 1).SetLoops(2, LoopType::Yoyo);
    Start();
    Frames(30);
    EXPECT_NEAR(p.value, 2.0f, 1e-4f);
    Frames(45);  // 1.25 s: a quarter of the way back
    EXPECT_NEAR(p.value, 3.0f, 1e-4f);
    Frames(45);  // 2 s: an even number of plays ends at the start
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The way back replays the same curve with time reversed. Applying the ease afresh to the return
// trip would give 1 - 0.75 = 0.25 here instead.
TEST_F(TweenLoopTest, YoyoWithEaseMirrorsInTime) {
    Property p;
    tweens.To({}, p.Getter(), p.Setter(), 1.0f, 1).SetLoops(2, LoopType::Yoyo);  // out-quad
    Start();
    Frames(90);  // halfway back: out-quad of 0.5
    EXPECT_NEAR(p.value, 0.75f, 1e-4f);
}

// Three half-second plays go forward, back and forward, so an odd count finishes on the end value.
TEST_F(TweenLoopTest, OddYoyoEndsAtTheEnd) {
    Property p;
    Linear(p, 4, 0.5).SetLoops(3, LoopType::Yoyo);
    Start();
    Frames(90);
    EXPECT_EQ(p.value, 4.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// A count of -1 repeats without limit: 600 frames are 20 plays with no callback. Completing by
// hand is what gives such a tween an end.
TEST_F(TweenLoopTest, ForeverUntilCompleted) {
    Property p;
    int completions = 0;
    TweenHandle tween = Linear(p, 1, 0.5).SetLoops(-1).OnComplete([&] { ++completions; });
    Start();
    Frames(600);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    tween.Complete();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
}

// The first update fixes loops and delay. If either later call took effect, the tween would still
// be active after its half second.
TEST_F(TweenLoopTest, LoopsAreIgnoredAfterTheTweenStarted) {
    Property p;
    TweenHandle tween = Linear(p, 1, 0.5);
    Start();
    tween.SetLoops(4);
    tween.SetDelay(3);
    Frames(30);
    EXPECT_FALSE(tween.IsActive());
}

// Completing lands where the full run would have ended. Four yoyo plays finish back at the start,
// so the result is 2, not the end value 8.
TEST_F(TweenLoopTest, CompleteEvenYoyoLandsOnStart) {
    Property p{2};
    TweenHandle tween = Linear(p, 8, 1).SetLoops(4, LoopType::Yoyo);
    Start();
    Frames(20);
    tween.Complete();
    EXPECT_EQ(p.value, 2.0f);
}

// One pass lasts 1.5 s: x rises from 0 to 2 in a second, then falls back in half a second. Setting
// x to 7 between passes tests that start values are read only once; reading them again would give
// 4.5 halfway to 2 instead of 1.
TEST_F(TweenLoopTest, SequenceRestartReplaysFromItsStartValues) {
    Property x;
    int passes = 0;
    int completions = 0;
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 2, 1))
        .Append(Linear(x, 0, 0.5))
        .AppendCallback([&] { ++passes; })
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    Start();
    Frames(75);  // 1.25 s: second tween halfway
    EXPECT_NEAR(x.value, 1.0f, 1e-4f);
    EXPECT_EQ(passes, 0);
    Frames(15);  // 1.5 s: the first pass ends, the second begins
    EXPECT_EQ(passes, 1);
    x.value = 7;  // replays use the start values read in the first pass
    Frames(30);   // 2 s: first tween halfway again, from 0
    EXPECT_NEAR(x.value, 1.0f, 1e-4f);
    Frames(150);  // 4.5 s
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// The child counts with its full looped length, two plays of half a second, so the sequence lasts
// 1 s. At 0.75 s the child is halfway back, at 0.5.
TEST_F(TweenLoopTest, LoopingChildPlaysAllItsLoopsInsideASequence) {
    Property x;
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 0.5).SetLoops(2, LoopType::Yoyo));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
    Start();
    Frames(45);
    EXPECT_NEAR(x.value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace engine
