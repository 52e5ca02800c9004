// Callbacks that change the system while it runs them, and handles that
// outlive their tweens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tween/tween_fixture.h"

namespace engine {
namespace {

using test::kFrame;
using test::Property;

// Tests prove that something did not run by what these members keep: an untouched log, or a
// Property whose write count stays 0.
class TweenReentryTest : public test::TweenTest {
  protected:
    Property x;
    Property y;
    std::string log;
};

// The clock starts on update #0, so x ends on update #30 and its callback runs there. Complete()
// inside that callback must not run the callback a second time, and Kill() must not take back the
// completion, so the log holds one "done" and IsComplete() stays true.
TEST_F(TweenReentryTest, OnCompleteKillsItselfAndItsTarget) {
    int key = 0;
    // Declared before the tween is built because the callback captures the handle by reference. It
    // is assigned long before update #30 reads it.
    TweenHandle self;
    self = Linear(x, 1, 0.5, {&key, {}}).OnComplete([&] {
        self.Kill();
        self.Complete();
        tweens.KillTarget(&key);
        log += "done";
    });
    TweenHandle sibling = Linear(y, 1, 1, {&key, {}});
    Start();
    Frames(30);
    EXPECT_EQ(log, "done");
    EXPECT_TRUE(self.IsComplete());
    EXPECT_FALSE(sibling.IsActive());
    Frames(30);
    // Killed within update #30 before its own step there.
    EXPECT_NEAR(y.value, 29.0f / 60, 1e-5f);
}

// Killing must not count as completing. The tween on y would have ended at update #60, and the
// frames below run well past that, so an empty log shows its OnComplete was dropped. If the
// delayed call never runs, `made` stays a default handle, which is inactive too.
TEST_F(TweenReentryTest, KillAllFromACallbackDuringUpdate) {
    Property z;
    Linear(x, 1, 0.5).OnComplete([&] { tweens.KillAll(); });
    TweenHandle later = Linear(y, 1, 1).OnComplete([&] { log += "y"; });
    TweenHandle made;
    tweens.DelayedCall(0.5, [&] { made = Linear(z, 1, 1); });  // runs after the KillAll, if at all
    Start();
    Frames(30);
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(made.IsActive());
    Frames(60);
    EXPECT_EQ(log, "");
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenReentryTest, CallbackCreatingTweensRunsOncePerUpdate) {
    // A zero-length timer that re-arms itself must not spin inside one update.
    int calls = 0;
    // A named std::function, so the lambda can pass itself on by reference. Updates may run only
    // while this local exists.
    std::function<void()> rearm = [&] {
        ++calls;
        tweens.DelayedCall(0, rearm);
    };
    // Each timer made inside an update waits for the next one, so five updates give five calls and
    // leave the latest re-armed timer as the one active tween.
    tweens.DelayedCall(0, rearm);
    Frames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenReentryTest, ManyTweensCreatedFromCallbacksAreSafe) {
    // Enough new tweens to grow the storage while a callback is running.
    std::vector<Property> props(500);
    Linear(x, 1, 0.5).OnComplete([&] {
        for (Property& p : props) Linear(p, 1, 0.5);
    });
    // Updates #0 to #30: x completes on the last of them and creates the 500. Their clocks start
    // on #31 and their 0.5 s ends on #61, which is why the next batch is 31 frames as well.
    Frames(31);
    EXPECT_EQ(tweens.ActiveCount(), 500);
    Frames(31);
    for (const Property& p : props) EXPECT_EQ(p.value, 1.0f);
}

// The callbacks at the front all sit at time zero, so one update would run them in a row. The kill
// in the second has to stop that walk at once: "c", the tween on x and the sequence's own
// OnComplete are all dropped.
TEST_F(TweenReentryTest, SequenceCallbackKillsItsSequence) {
    TweenHandle sequence = tweens.Sequence();
    sequence.AppendCallback([&] { log += "a"; })
        .AppendCallback([&] {
            log += "b";
            sequence.Kill();
        })
        .AppendCallback([&] { log += "c"; })
        .Append(Linear(x, 1, 1))
        .OnComplete([&] { log += "s"; });
    Frames(90);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(x.writes, 0);
}

// Completing from inside a callback plays the rest of the timeline within the same update: x jumps
// to 1, then "b" and "s" follow, each once. The walk that was already under way must not play them
// again, nor may the 90 later frames.
TEST_F(TweenReentryTest, SequenceCallbackCompletesItsSequence) {
    TweenHandle sequence = tweens.Sequence();
    sequence
        .AppendCallback([&] {
            log += "a";
            sequence.Complete();
        })
        .Append(Linear(x, 1, 1))
        .AppendCallback([&] { log += "b"; })
        .OnComplete([&] { log += "s"; });
    Start();
    EXPECT_EQ(log, "abs");
    EXPECT_EQ(x.value, 1.0f);
    Frames(90);
    EXPECT_EQ(log, "abs");
}

// The "after" callback is due at 0.5 s, the same instant the first child ends. The child's
// completion runs first and kills the parent, so even entries due at that moment are skipped.
TEST_F(TweenReentryTest, ChildCallbackKillsItsSequence) {
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 0.5).OnComplete([&] { sequence.Kill(); }))
        .AppendCallback([&] { log += "after"; })
        .Append(Linear(y, 1, 0.5));
    Frames(120);
    EXPECT_EQ(log, "");
    EXPECT_EQ(y.writes, 0);
    EXPECT_FALSE(sequence.IsActive());
}

// The writes come on updates #0, #1 and #2. The third kills the tween from within its own setter,
// and the count staying at 3 shows that no later step reaches the setter.
TEST_F(TweenReentryTest, SetterKillsItsOwnTween) {
    TweenHandle tween;
    int writes = 0;
    tween = tweens
                .To(
                    {}, [] { return 0.0f; },
                    [&](float) {
                        if (++writes == 3) tween.Kill();
                    },
                    1.0f, 1)
                .OnComplete([&] { log += "done"; });
    Frames(120);
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(log, "");
}

// A leftover handle must not reach a newer tween that may now occupy the same storage. Had
// SetDelay(5) landed on `fresh`, it could not finish within the 61 frames below. The old handle
// still remembers that its own tween completed, but reports a duration of 0.
TEST_F(TweenReentryTest, OldHandleDoesNotControlALaterTween) {
    TweenHandle old = Linear(x, 1, kFrame);
    Frames(3);  // finished and its storage reclaimed
    ASSERT_FALSE(old.IsActive());
    TweenHandle fresh = Linear(y, 1, 1);
    old.Kill();
    old.SetDelay(5).SetLoops(3).OnComplete([&] { log += "old"; });
    EXPECT_TRUE(old.IsComplete());
    EXPECT_EQ(old.Duration(), 0.0);
    Frames(61);
    EXPECT_TRUE(fresh.IsComplete());
    EXPECT_EQ(y.value, 1.0f);
    EXPECT_EQ(log, "");
}

// Calls on an empty handle do nothing, yet still return something that can be chained. Unlike the
// handle of a finished tween, it reports IsComplete() as false.
TEST_F(TweenReentryTest, DefaultHandleIsInert) {
    TweenHandle none;
    none.SetEase(Ease::InBack).Append(Linear(x, 1, 1)).AppendCallback([] {});
    none.Kill(true);
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());
    EXPECT_EQ(none.Duration(), 0.0);
}

TEST(TweenHandleLifetimeTest, HandleOutlivesItsSystem) {
    TweenHandle handle;
    float value = 0;
    {
        TweenSystem system;
        handle = system.To(
            {}, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
        // This single update only starts the clock and writes 0. A value still at 0 in the end
        // shows that Kill(true) on the orphaned handle wrote nothing.
        system.Update(kFrame, kFrame);
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Kill(true);
    handle.SetEase(Ease::Linear);
    EXPECT_EQ(value, 0.0f);
}

// A refused child stays with its own system: the sequence keeps a length of 0 and the other system
// still counts one active tween.
TEST_F(TweenReentryTest, HandleToAChildFromAnotherSystemIsRejected) {
    TweenSystem other;
    TweenHandle foreign = other.To({}, x.Getter(), x.Setter(), 1.0f, 1);
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(foreign);
    EXPECT_EQ(sequence.Duration(), 0.0);
    EXPECT_EQ(other.ActiveCount(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class TweenReentryEdgeTest : public test::TweenTest {
  protected:
    test::Property x;
    test::Property y;
    std::string log;
};

TEST_F(TweenReentryEdgeTest, CompletingAChildThatGrowsItsUnstartedSequence) {
    // The child's callback appends to the sequence being walked.
    int key = 0;
    // No update has run, so the sequence is not locked yet and accepts new parts during the
    // callback. The 64 tweens of 0.1 s add 6.4 s to the first second. They carry no key, so
    // CompleteTarget counts 1.
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 1, {&key, {}}).OnComplete([&] {
        for (int i = 0; i < 64; ++i) sequence.Append(Linear(y, 1, 0.1));
        log += "c";
    }));
    EXPECT_EQ(tweens.CompleteTarget(&key), 1);
    EXPECT_EQ(log, "c");
    EXPECT_NEAR(sequence.Duration(), 1 + 6.4, 1e-9);
}

TEST_F(TweenReentryEdgeTest, KillAllInsideCompleteOutsideUpdate) {
    // Storage must not be reclaimed while Complete() is still walking the sequence.
    TweenHandle sequence = tweens.Sequence();
    sequence
        .AppendCallback([&] {
            log += "a";
            tweens.KillAll();
        })
        .AppendCallback([&] { log += "b"; })
        .Append(Linear(x, 1, 1));
    // The kill in the first callback wins over the Complete() in progress: "b" is skipped, and the
    // sequence ends as killed, neither active nor complete.
    sequence.Complete();
    EXPECT_EQ(log, "a");
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(sequence.IsComplete());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The child on y is due at 0.5 s, the same moment the callback kills it, so it is found (count 1)
// and never written. Losing a child does not kill the sequence, which still completes by 1 s and
// logs "s".
TEST_F(TweenReentryEdgeTest, KillTargetFromASequenceCallbackHitsItsOwnChildren) {
    int key = 0;
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(Linear(x, 1, 0.5))
        .AppendCallback([&] { log += std::to_string(tweens.KillTarget(&key)); })
        .Append(Linear(y, 1, 0.5, {&key, {}}))
        .OnComplete([&] { log += "s"; });
    Frames(61);
    EXPECT_EQ(log, "1s");
    EXPECT_EQ(y.writes, 0);
}

}  // namespace
}  // namespace engine
