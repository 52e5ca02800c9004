/*
 * Builds sequences of tweens, intervals and callbacks, then plays them frame by frame and checks
 * values, callback order and the frame they end on. A sequence has to be put together before its
 * first update, because from then on it refuses new parts. Start() runs update #0, which sets the
 * clock at time zero, so a following Frames(n) lands on n/60 s. A tween given to a sequence is
 * stepped by that sequence and no longer by the system directly. The Property members record
 * values and write counts, while the log records callbacks in the order they ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tween/tween_fixture.h"

namespace engine {
namespace {

using test::kFrame;
using test::Property;

class TweenSequenceTest : public test::TweenTest {
  protected:
    Property x;
    Property y;
    std::string log;
    // The callback keeps the pointer, not a copy of the text, so pass string literals or text that
    // outlives the sequence.
    std::function<void()> Note(const char* what) {
        return [this, what] { log += what; };
    }
};

TEST_F(TweenSequenceTest, AppendPlaysOneAfterAnother) {
    int completions = 0;
    TweenHandle sequence = tweens.Sequence();
    // The second tween takes its start from where x is when its turn comes, so it runs from 1 to
    // 3. At 1.5 s it is halfway: 1 + 2 * 0.5 = 2.
    sequence.Append(Linear(x, 1, 1)).Append(Linear(x, 3, 1)).OnComplete([&] { ++completions; });
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2.0);
    Start();
    Frames(30);
    EXPECT_NEAR(x.value, 0.5f, 1e-5f);
    Frames(60);  // 1.5 s: the second started from where the first ended
    EXPECT_NEAR(x.value, 2.0f, 1e-5f);
    // Frame 119 of 120: the sequence must still be active here and end on the very next frame.
    Frames(29);
    EXPECT_TRUE(sequence.IsActive());
    Frames(1);
    EXPECT_EQ(x.value, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, ChildReadsItsStartWhenItStarts) {
    TweenHandle sequence = tweens.Sequence();
    sequence.AppendInterval(0.5).Append(Linear(x, 10, 1));
    Start();
    Frames(15);
    EXPECT_EQ(x.writes, 0);
    // Moved while the child is still waiting. It starts from 6 at 0.5 s, so half a second later x
    // is 6 + 4 * 0.5 = 8. A start read at creation would give 5.
    x.value = 6;
    Frames(15);  // 0.5 s
    EXPECT_EQ(x.value, 6.0f);
    Frames(30);
    EXPECT_NEAR(x.value, 8.0f, 1e-4f);
}

TEST_F(TweenSequenceTest, JoinStartsWithTheLastAppended) {
    TweenHandle sequence = tweens.Sequence();
    // Join uses the start of the last appended tween, here 1 s, and not the end of the timeline.
    // At 1.25 s, x is a quarter of the way from 1 to 2, and y is halfway through its 0.5 s.
    sequence.Append(Linear(x, 1, 1)).Append(Linear(x, 2, 1)).Join(Linear(y, 1, 0.5));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2.0);
    Start();
    Frames(59);
    EXPECT_EQ(y.writes, 0);
    Frames(16);  // 1.25 s
    EXPECT_NEAR(x.value, 1.25f, 1e-4f);
    EXPECT_NEAR(y.value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(y.value, 1.0f);
}

// With nothing appended yet, both joins begin at zero. The length is that of the longest child, 2
// s, not the sum of the two.
TEST_F(TweenSequenceTest, JoinOnAnEmptySequenceStartsAtZero) {
    TweenHandle sequence = tweens.Sequence();
    sequence.Join(Linear(x, 1, 1)).Join(Linear(y, 1, 2));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2.0);
    Start();
    Frames(30);
    EXPECT_NEAR(x.value, 0.5f, 1e-4f);
    EXPECT_NEAR(y.value, 0.25f, 1e-4f);
}

TEST_F(TweenSequenceTest, InsertAtAnAbsoluteTime) {
    TweenHandle sequence = tweens.Sequence();
    // The inserted tween runs from 0.5 s to 1.5 s and so outlasts the appended one, stretching the
    // sequence to 1.5 s.
    sequence.Append(Linear(x, 1, 1)).Insert(0.5, Linear(y, 2, 1));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.5);
    Start();
    Frames(29);
    EXPECT_EQ(y.writes, 0);
    Frames(31);  // 1 s
    EXPECT_NEAR(y.value, 1.0f, 1e-4f);
    EXPECT_EQ(x.value, 1.0f);
    Frames(30);
    EXPECT_EQ(y.value, 2.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// PrependInterval moves what is already placed, though it is called last. x then runs from 0.25 to
// 1.25 s and y from 1.75 to 2.75 s, with the 0.5 s gap between them kept.
TEST_F(TweenSequenceTest, IntervalsShiftAndExtendTheTimeline) {
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 1))
        .AppendInterval(0.5)
        .Append(Linear(y, 1, 1))
        .PrependInterval(0.25);
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2.75);
    Start();
    Frames(15);  // 0.25 s: x just starting
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_EQ(x.writes, 1);
    Frames(90);  // 1.75 s: x done, y starting
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_EQ(y.value, 0.0f);
    Frames(30);  // 2.25 s
    EXPECT_NEAR(y.value, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_FALSE(sequence.IsActive());
}

// The interval counts toward the length even with nothing after it, so completion comes at 1 s
// (frame 60) and not when x ends at 0.5 s.
TEST_F(TweenSequenceTest, TrailingIntervalDelaysCompletion) {
    int completions = 0;
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 0.5)).AppendInterval(0.5).OnComplete([&] { ++completions; });
    Start();
    Frames(59);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, CallbacksFireAtTheirTimeInTimelineOrder) {
    TweenHandle sequence = tweens.Sequence();
    // Starts at a value x never takes, so a callback that did not run can be told from one that
    // read 0.
    float seenByCallback = -1;
    // Order follows timeline position, not the order of the calls: "c" is added after "b" but sits
    // at 0.25 s. Inserting it does not move the append point, so the interval runs from 0.5 s and
    // "d" lands at 1 s.
    sequence.AppendCallback(Note("a"))
        .Append(Linear(x, 1, 0.5))
        .AppendCallback([&] { seenByCallback = x.value; })
        .AppendCallback(Note("b"))
        .InsertCallback(0.25, Note("c"))
        .AppendInterval(0.5)
        .AppendCallback(Note("d"));
    Start();
    EXPECT_EQ(log, "a");
    Frames(14);
    EXPECT_EQ(log, "a");
    Frames(1);  // 0.25 s
    EXPECT_EQ(log, "ac");
    Frames(15);  // 0.5 s: the tween has ended before the callback placed after it
    EXPECT_EQ(log, "acb");
    EXPECT_EQ(seenByCallback, 1.0f);
    Frames(30);
    EXPECT_EQ(log, "acbd");
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, OneLargeStepPlaysEverythingCrossedInOrder) {
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 1))
        .AppendCallback(Note("1"))
        .Append(Linear(x, 3, 1))
        .AppendCallback(Note("2"))
        .Append(Linear(x, 5, 1));
    Start();
    // One step crosses two whole tweens and stops halfway through the third. The crossed ones must
    // still write their end values in turn, since the third starts from what it finds: 3 + 2 * 0.5
    // = 4. Had they been skipped, it would run from 0 and show 2.5.
    tweens.Update(2.5, 2.5);
    EXPECT_EQ(log, "12");
    EXPECT_NEAR(x.value, 4.0f, 1e-4f);
}

TEST_F(TweenSequenceTest, ChildWithDelayKeepsItInsideTheSequence) {
    TweenHandle sequence = tweens.Sequence();
    // The delay is set before the tween is handed over, and it takes up room in the sequence: 0.5
    // + 1 = 1.5 s. At 1 s the child has been moving for half a second.
    sequence.Append(Linear(x, 1, 1).SetDelay(0.5));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.5);
    Start();
    Frames(29);
    EXPECT_EQ(x.writes, 0);
    Frames(31);  // 1 s
    EXPECT_NEAR(x.value, 0.5f, 1e-4f);
}

// The delay holds back even a callback at time zero, although SetDelay is called after the parts
// were added. "a" comes on frame 60, and x is halfway 30 frames later.
TEST_F(TweenSequenceTest, SequenceDelayComesBeforeEverything) {
    TweenHandle sequence = tweens.Sequence();
    sequence.AppendCallback(Note("a")).Append(Linear(x, 1, 1)).SetDelay(1);
    Start();
    Frames(59);
    EXPECT_EQ(log, "");
    Frames(1);
    EXPECT_EQ(log, "a");
    Frames(30);
    EXPECT_NEAR(x.value, 0.5f, 1e-4f);
}

// The inner sequence fills 1 s to 2 s of the outer one. y is 0.5 at both 1.25 s and 1.75 s, first
// rising and then falling; the "i" logged at 1.5 s tells the two apart.
TEST_F(TweenSequenceTest, NestedSequencePlaysAsOneChild) {
    TweenHandle inner = tweens.Sequence();
    inner.Append(Linear(y, 1, 0.5)).AppendCallback(Note("i")).Append(Linear(y, 0, 0.5));
    TweenHandle outer = tweens.Sequence();
    outer.Append(Linear(x, 1, 1)).Append(inner).AppendCallback(Note("o"));
    EXPECT_DOUBLE_EQ(outer.Duration(), 2.0);
    Start();
    Frames(75);  // 1.25 s
    EXPECT_NEAR(y.value, 0.5f, 1e-4f);
    EXPECT_EQ(log, "");
    Frames(30);  // 1.75 s
    EXPECT_EQ(log, "i");
    EXPECT_NEAR(y.value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(log, "io");
    EXPECT_EQ(y.value, 0.0f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(inner.IsComplete());
}

TEST_F(TweenSequenceTest, ChildIsSteppedOnlyByItsSequence) {
    TweenHandle child = Linear(x, 1, 1);
    TweenHandle sequence = tweens.Sequence();
    sequence.AppendInterval(1).Append(child);
    // Only the sequence counts as active in the system, although the child's own handle also
    // reports active while it waits its turn.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Start();
    Frames(59);
    EXPECT_EQ(x.writes, 0);
    EXPECT_TRUE(child.IsActive());
    Frames(61);
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_TRUE(child.IsComplete());
}

// A child's OnComplete fires when its own part ends, at 0.5 s. The sequence's fires only after its
// last child ends, at 1 s.
TEST_F(TweenSequenceTest, ChildCompletionCallbackRunsWhenItsPartEnds) {
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 0.5).OnComplete(Note("x"))).Append(Linear(y, 1, 0.5));
    sequence.OnComplete(Note("s"));
    Start();
    Frames(30);
    EXPECT_EQ(log, "x");
    Frames(30);
    EXPECT_EQ(log, "xs");
}

// A refused addition changes neither side: durations stay as they were and the rejected tweens go
// on by themselves. x at exactly half after 30 frames also shows that `started` is not stepped
// twice per update.
TEST_F(TweenSequenceTest, InvalidAdditionsAreIgnored) {
    TweenHandle started = Linear(x, 1, 1);
    TweenHandle sequence = tweens.Sequence();
    sequence.AppendInterval(5);
    Start();  // `started` and the sequence have both begun
    TweenHandle late = Linear(y, 1, 1);
    sequence.Append(late);              // the sequence has started: locked
    tweens.Sequence().Append(started);  // `started` already runs on its own
    Property z;
    TweenHandle plain = Linear(y, 1, 1);
    TweenHandle refused = Linear(z, 5, 1);
    plain.Append(refused);  // not a sequence
    EXPECT_EQ(sequence.Duration(), 5.0);
    EXPECT_EQ(plain.Duration(), 1.0);
    Frames(30);
    EXPECT_NEAR(x.value, 0.5f, 1e-4f);  // still stepped on its own
    EXPECT_TRUE(late.IsActive());
    EXPECT_TRUE(refused.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 5);  // all but the empty sequence, which completed
}

// Appending a sequence to itself is ignored without breaking the chain, so the child after it is
// still taken. That child then belongs to `a`, and `b` stays empty.
TEST_F(TweenSequenceTest, SequenceCannotContainItselfOrTakeAnotherSequencesChild) {
    TweenHandle a = tweens.Sequence();
    TweenHandle b = tweens.Sequence();
    TweenHandle child = Linear(x, 1, 1);
    a.Append(a).Append(child);
    b.Append(child);
    EXPECT_DOUBLE_EQ(a.Duration(), 1.0);
    EXPECT_EQ(b.Duration(), 0.0);
}

TEST_F(TweenSequenceTest, EmptySequenceCompletesOnFirstUpdate) {
    int completions = 0;
    // The returned handle is dropped at once; the system itself keeps the sequence alive until it
    // completes on update #0.
    tweens.Sequence().OnComplete([&] { ++completions; });
    Start();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, ScaledSequenceHoldsAtTimeScaleZero) {
    TweenHandle scaled = tweens.Sequence();
    scaled.Append(Linear(x, 1, 1));
    TweenHandle unscaled = tweens.Sequence();
    // Set on the sequence alone. Its child y follows the sequence's clock and reaches 0.5 after 30
    // counted frames, while the scaled sequence stays at its start.
    unscaled.Append(Linear(y, 1, 1)).SetUnscaled();
    Frames(31, 0, kFrame);
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_NEAR(y.value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
