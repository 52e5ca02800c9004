// Ending tweens early: kill versus complete, by handle and by target, and
// targets that die.

#include <gtest/gtest.h>

#include <memory>

#include "tests/tween/tween_fixture.h"

namespace engine {
namespace {

using test::kFrame;
using test::Property;

// Gives the tests two float properties and one shared completion counter. Where several callbacks
// use Count(), the total alone tells how many of them ran, so the expected number is part of each
// test's meaning.
class TweenKillTest : public test::TweenTest {
  protected:
    Property x;
    Property y;
    int completions = 0;
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

// Thirty frames bring a one-second tween to 0.5. The write count taken after the kill shows that
// nothing is written later, which comparing values alone could miss.
TEST_F(TweenKillTest, KillStopsWhereItIs) {
    TweenHandle tween = Linear(x, 1, 1).OnComplete(Count());
    Start();
    Frames(30);
    tween.Kill();
    const int writes = x.writes;
    Frames(60);
    EXPECT_NEAR(x.value, 0.5f, 1e-5f);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

// Ending a tween with completion sets the end value and calls back at once, without waiting for an
// update. A second Complete() on the same handle must do nothing, so the count stays at 1.
TEST_F(TweenKillTest, CompleteJumpsToTheEndAndCallsBack) {
    TweenHandle tween = Linear(x, 1, 1).OnComplete(Count());
    Start();
    Frames(10);
    tween.Kill(/*complete=*/true);
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
    tween.Complete();
    Frames(60);
    EXPECT_EQ(completions, 1);
}

// No update has run and the two-second delay has not passed, yet completing must still write the
// end value and call back.
TEST_F(TweenKillTest, CompleteBeforeStartingStillSetsTheEnd) {
    TweenHandle tween = Linear(x, 4, 1).SetDelay(2).OnComplete(Count());
    tween.Complete();
    EXPECT_EQ(x.value, 4.0f);
    EXPECT_EQ(completions, 1);
}

// A target is a key plus an optional check that it is still alive. Only the key's address
// identifies it, so two plain ints serve as keys, and an empty check leaves the tween running.
TEST_F(TweenKillTest, KillTargetEndsEveryTweenOfThatKey) {
    int keyA = 0;
    int keyB = 0;
    Property z;
    TweenHandle a1 = Linear(x, 1, 1, {&keyA, {}}).OnComplete(Count());
    TweenHandle a2 = Linear(y, 1, 1, {&keyA, {}});
    TweenHandle b = Linear(z, 1, 1, {&keyB, {}});
    Start();
    Frames(30);
    EXPECT_EQ(tweens.KillTarget(&keyA), 2);
    // The first call already ended both tweens of this key, so the second finds none to count.
    EXPECT_EQ(tweens.KillTarget(&keyA), 0);
    Frames(30);
    EXPECT_NEAR(x.value, 0.5f, 1e-5f);
    EXPECT_NEAR(y.value, 0.5f, 1e-5f);
    EXPECT_EQ(z.value, 1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b.IsComplete());
}

// The two tweens have different lengths and only the start frame has run, so the end values can
// come only from the jump.
TEST_F(TweenKillTest, CompleteTargetSetsEndValuesAndCallsBack) {
    int key = 0;
    Linear(x, 3, 1, {&key, {}}).OnComplete(Count());
    Linear(y, 5, 2, {&key, {}}).OnComplete(Count());
    Start();
    EXPECT_EQ(tweens.CompleteTarget(&key), 2);
    EXPECT_EQ(x.value, 3.0f);
    EXPECT_EQ(y.value, 5.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// A tween made without a target must not be caught by a null key; otherwise one such call would
// end every untargeted tween.
TEST_F(TweenKillTest, NullKeyMatchesNothing) {
    Linear(x, 1, 1);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

// The child plays alongside the first tween. Killing it halfway freezes y at 0.5 while the
// sequence carries on, and the callback after both still fires at 1 s.
TEST_F(TweenKillTest, KillTargetReachesIntoSequences) {
    int key = 0;
    TweenHandle sequence = tweens.Sequence();
    TweenHandle child = Linear(y, 1, 1, {&key, {}});
    sequence.Append(Linear(x, 1, 1)).Join(child).AppendCallback(Count());
    Start();
    Frames(30);
    EXPECT_EQ(tweens.KillTarget(&key), 1);
    Frames(30);
    EXPECT_NEAR(y.value, 0.5f, 1e-5f);  // the child stopped
    EXPECT_EQ(x.value, 1.0f);           // the rest went on
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(child.IsActive());
    EXPECT_FALSE(sequence.IsActive());
}

// The second tween would run from 1 s to 2 s but is completed at 0.5 s, before its turn. The later
// 60 frames lead into the middle of that slot, where a replay would pull y back and call back
// again.
TEST_F(TweenKillTest, CompleteTargetInsideASequenceFinishesOnlyThatChild) {
    int key = 0;
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 1)).Append(Linear(y, 2, 1, {&key, {}}).OnComplete(Count()));
    Start();
    Frames(30);
    EXPECT_EQ(tweens.CompleteTarget(&key), 1);
    EXPECT_EQ(y.value, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sequence.IsActive());
    Frames(60);
    EXPECT_EQ(y.value, 2.0f);  // never replayed
    EXPECT_EQ(completions, 1);
}

// At 0.5 s the first child is halfway and the second has not begun, so y is never written. The
// three callbacks share one counter, and none may run, neither the children's nor the sequence's.
TEST_F(TweenKillTest, KillingASequenceKillsItsChildren) {
    TweenHandle first = Linear(x, 1, 1).OnComplete(Count());
    TweenHandle second = Linear(y, 1, 1).OnComplete(Count());
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(first).Append(second).OnComplete(Count());
    Start();
    Frames(30);
    sequence.Kill();
    Frames(90);
    EXPECT_NEAR(x.value, 0.5f, 1e-5f);
    EXPECT_EQ(y.writes, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(second.IsComplete());
}

// At 1.5 s the first callback has fired and the second pair is halfway. Completing runs only what
// is left, in playing order: the x tween's callback, the appended callback, then the sequence's
// own. The letter a must not appear twice.
TEST_F(TweenKillTest, CompletingASequenceFinishesEverythingInOrder) {
    std::string log;
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 1))
        .AppendCallback([&] { log += "a"; })
        .Append(Linear(x, 5, 1).OnComplete([&] { log += "x"; }))
        .Join(Linear(y, 2, 1))
        .AppendCallback([&] { log += "b"; })
        .OnComplete([&] { log += "s"; });
    Start();
    Frames(90);
    EXPECT_EQ(log, "a");
    sequence.Complete();
    EXPECT_EQ(log, "axbs");
    EXPECT_EQ(x.value, 5.0f);
    EXPECT_EQ(y.value, 2.0f);
    EXPECT_TRUE(sequence.IsComplete());
}

// The check is asked during updates, so the tween ends on the first frame after the target dies,
// with no further write. Unlike a completed tween it reports neither active nor complete.
TEST_F(TweenKillTest, DeadTargetStopsSilently) {
    bool alive = true;
    TweenHandle tween = Linear(x, 1, 1, {&x, [&] { return alive; }}).OnComplete(Count());
    Start();
    Frames(30);
    alive = false;
    const int writes = x.writes;
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    Frames(60);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Completing would normally write the end value, but the target is already dead, so the check has
// to come before the write and the callback.
TEST_F(TweenKillTest, CompletingADeadTargetDoesNotTouchIt) {
    bool alive = false;
    TweenHandle tween = Linear(x, 1, 1, {&x, [&] { return alive; }}).OnComplete(Count());
    tween.Complete();
    EXPECT_EQ(x.writes, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

// The sequence takes 3 s: x goes up, y moves, x goes back down. When y's target dies at 1.5 s only
// that child drops out, and the last tween still brings x to 0.
TEST_F(TweenKillTest, TargetDyingMidSequence) {
    bool yAlive = true;
    TweenHandle sequence = tweens.Sequence();
    TweenHandle child = Linear(y, 1, 1, {&y, [&] { return yAlive; }}).OnComplete(Count());
    sequence.Append(Linear(x, 1, 1)).Append(child).Append(Linear(x, 0, 1));
    sequence.OnComplete(Count());
    Start();
    Frames(90);  // the y tween is halfway
    yAlive = false;
    const int writes = y.writes;
    Frames(1);
    EXPECT_FALSE(child.IsActive());
    Frames(89);  // 3 s
    EXPECT_EQ(y.writes, writes);
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_EQ(completions, 1);  // the sequence's, not the dead child's
}

// The check belongs to the sequence here, while its child has no target. The child must stop with
// its parent all the same, and neither the appended callback nor the sequence's own may run.
TEST_F(TweenKillTest, SequenceTargetDyingEndsTheWholeSequence) {
    bool alive = true;
    TweenHandle sequence = tweens.Sequence({&alive, [&] { return alive; }});
    TweenHandle child = Linear(x, 1, 1);
    sequence.Append(child).AppendCallback(Count()).OnComplete(Count());
    Start();
    Frames(30);
    alive = false;
    Frames(60);
    EXPECT_NEAR(x.value, 0.5f, 1e-5f);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.KillTarget(&alive), 0);
}

// Two ways to cancel a delayed call, a dead target and a kill by handle, are tried together. The
// 60 frames run well past the half-second due time.
TEST_F(TweenKillTest, DelayedCallWithDeadTargetNeverFires) {
    bool alive = true;
    tweens.DelayedCall(0.5, Count(), {&alive, [&] { return alive; }});
    TweenHandle killed = tweens.DelayedCall(0.5, Count());
    Start();
    alive = false;
    killed.Kill();
    Frames(60);
    EXPECT_EQ(completions, 0);
}

// Nothing has been updated when everything is killed, so both properties must stay unwritten,
// including the one tweened inside the sequence.
TEST_F(TweenKillTest, KillAllStopsEverything) {
    TweenHandle a = Linear(x, 1, 1).OnComplete(Count());
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(y, 1, 1));
    tweens.KillAll();
    Frames(120);
    EXPECT_EQ(x.writes + y.writes, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
