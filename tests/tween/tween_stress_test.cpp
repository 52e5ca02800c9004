// Random mixes of creating, killing and completing tweens, much of it from
// inside callbacks, checked against the rules every tween must keep.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "tests/support/param_names.h"
#include "tests/tween/tween_fixture.h"

namespace engine {
namespace {

using test::kFrame;

// What the callbacks observed about one tween. They hold raw pointers to these records, so each
// record lives in its own unique_ptr and is never removed; growth of the vector then leaves its
// address unchanged.
struct Tracked {
    TweenHandle handle;
    int completions = 0;
    bool wroteWhileInactive = false;
};

// Call Run() once, then Check(). The random choices all come from one seeded generator, so a
// failing seed repeats the same run with the same standard library.
class TweenStress {
  public:
    explicit TweenStress(unsigned seed) : random_(seed) {}

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int i = Pick(3); i > 0; --i) RandomAction(/*depth=*/0);
            // About one update in four passes no scaled time, as in a paused game, so actions also
            // meet tweens that are standing still.
            tweens_.Update(Pick(4) == 0 ? 0.0 : kFrame, kFrame);
        }
        // From here callbacks only count and start nothing new. Otherwise they could keep adding
        // tweens and the drain below might not empty the system.
        chaos_ = false;
        for (bool& alive : alive_) alive = true;
        // Nothing loops forever, so everything left drains.
        for (int frame = 0; frame < 60 * 60; ++frame) tweens_.Update(kFrame, kFrame);
    }

    void Check() const {
        EXPECT_EQ(tweens_.ActiveCount(), 0);
        int completed = 0;
        for (const auto& t : tracked_) {
            EXPECT_FALSE(t->handle.IsActive());
            // OnComplete must fire exactly once for a tween that completed, however many loops it
            // played, and not at all for one that was killed.
            EXPECT_EQ(t->completions, t->handle.IsComplete() ? 1 : 0);
            EXPECT_FALSE(t->wroteWhileInactive);
            completed += t->handle.IsComplete() ? 1 : 0;
        }
        // The mix must really have both endings in it.
        EXPECT_GT(completed, 20);
        EXPECT_GT(static_cast<int>(tracked_.size()) - completed, 20);
    }

  private:
    // Gives 0 to n - 1. n must be at least 1, as the distribution needs a range that is not empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // From 0 to 0.975 s in steps of 0.025 s, so zero durations and delays turn up too.
    Seconds Time() { return Pick(40) * 0.025; }

    // The address of a flag is the key that KillTarget uses later, and the lambda reports the
    // flag's current value. One time in four the target is empty, giving tweens that no KillTarget
    // here can match.
    TweenTarget Target() {
        const int k = Pick(4);
        if (k == 3) return {};
        return {&alive_[k], [this, k] { return alive_[k]; }};
    }

    TweenHandle Track(TweenHandle handle, int depth) {
        tracked_.push_back(std::make_unique<Tracked>());
        Tracked* t = tracked_.back().get();
        t->handle = handle;
        // The count goes up before the random action, which may kill or complete further tweens.
        // Depth travels with each tween: one made at depth 3 starts nothing when it completes,
        // which bounds chains of callbacks.
        handle.OnComplete([this, t, depth] {
            ++t->completions;
            if (chaos_ && depth < 3) RandomAction(depth + 1);
        });
        return handle;
    }

    TweenHandle NewFloat(int depth) {
        // The setter has to exist before the record it reports to, so it shares this slot, which
        // stays null until Track() has made the record.
        auto written = std::make_shared<Tracked*>(nullptr);
        TweenHandle h = tweens_.To(
            Target(), [this] { return value_; },
            [this, written](float v) {
                value_ = v;
                // A write to a tween whose handle is already inactive breaks the rules. This
                // includes the final write, which has to happen before the tween is marked as
                // finished.
                if (*written != nullptr && !(*written)->handle.IsActive()) {
                    (*written)->wroteWhileInactive = true;
                }
            },
            static_cast<float>(Pick(10)), Time());
        h.SetDelay(Pick(3) == 0 ? Time() : 0)
            .SetLoops(1 + Pick(3), Pick(2) ? LoopType::Yoyo : LoopType::Restart);
        Track(h, depth);
        *written = tracked_.back().get();
        return h;
    }

    void NewSequence(int depth) {
        // Tracked before any part is added. The children made by NewFloat are tracked separately,
        // so each must also end exactly once, whether with its sequence or earlier.
        TweenHandle sequence = Track(tweens_.Sequence(Pick(2) ? Target() : TweenTarget{}), depth);
        for (int i = Pick(5); i > 0; --i) {
            switch (Pick(5)) {
                case 0:
                    sequence.Append(NewFloat(depth));
                    break;
                case 1:
                    sequence.Join(NewFloat(depth));
                    break;
                case 2:
                    sequence.Insert(Time(), NewFloat(depth));
                    break;
                case 3:
                    sequence.AppendInterval(Time());
                    break;
                default:
                    sequence.AppendCallback([this, depth] {
                        if (chaos_ && depth < 3) RandomAction(depth + 1);
                    });
            }
        }
        sequence.SetLoops(1 + Pick(2));
    }

    // May return a handle whose tween ended long ago, so Kill() and Complete() are tried on stale
    // handles as well. The empty check keeps Pick() from being called with 0.
    TweenHandle Any() {
        return tracked_.empty() ? TweenHandle{} : tracked_[Pick(tracked_.size())]->handle;
    }

    void RandomAction(int depth) {
        switch (Pick(9)) {
            case 0:
            case 1:
                NewFloat(depth);
                break;
            case 2:
                NewSequence(depth);
                break;
            case 3:
                Any().Kill();
                break;
            case 4:
                Any().Complete();
                break;
            case 5:
                tweens_.KillTarget(&alive_[Pick(3)], Pick(2) == 0);
                break;
            case 6:
                alive_[Pick(3)] = Pick(2) == 0;
                break;
            case 7:
                Track(tweens_.DelayedCall(
                          Time(), [] {}, Target()),
                      depth);
                break;
            default:
                // Rare on purpose, 1 in 180 actions: Check() needs more than 20 tweens that were
                // left to complete.
                if (Pick(20) == 0) tweens_.KillAll();
        }
    }

    std::mt19937 random_;
    TweenSystem tweens_;
    bool alive_[3] = {true, true, true};
    bool chaos_ = true;
    float value_ = 0;
    std::vector<std::unique_ptr<Tracked>> tracked_;
};

class TweenStressTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(TweenStressTest, RandomUseKeepsEveryRule) {
    TweenStress stress(GetParam());
    stress.Run(600);
    stress.Check();
}

INSTANTIATE_TEST_SUITE_P(Seeds, TweenStressTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
                         lumo::test::ByNumber{"Seed"});

}  // namespace
}  // namespace engine
