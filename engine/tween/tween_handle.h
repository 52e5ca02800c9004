#pragma once
// A weak, copyable reference to one tween, sequence or timer of a TweenSystem.

#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

class TweenSystem;
namespace detail {
struct TweenStatus;
struct TweenNode;
}  // namespace detail

// Every method is a safe no-op once the tween has ended (completed or killed),
// for a default-constructed handle, and after the owning TweenSystem is gone:
// a handle never controls a later tween that reuses the same storage.
//
// Configure a tween right after creating it. Its timing (delay, loops) is fixed
// once it has had its first update or has been added to a sequence; later
// SetDelay/SetLoops calls are ignored. Ease and OnComplete can change any time.
class TweenHandle {
  public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);  // ignored by sequences and timers
    TweenHandle& SetDelay(Seconds delay);
    // `count` is the number of plays in total (0 and 1 both mean once); -1
    // plays forever. Sequences always restart: Yoyo plays them like Restart.
    // A forever-looping tween added to a sequence plays once there.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance on the unscaled clock (time scale ignored). Children of a
    // sequence follow their sequence's clock instead.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Called once, when the tween reaches its end or is completed; not when it
    // is killed or its target dies. Replaces any earlier callback.
    TweenHandle& OnComplete(std::function<void()> callback);

    // False once completed or killed: what a routine waits on. A child of a
    // sequence stays active until it finishes its part in the sequence's last
    // loop, or until it or its sequence is killed or completed.
    bool IsActive() const;
    // True only if it reached its end or was completed (not killed).
    bool IsComplete() const;
    // complete = false: stop where it is, no callback. complete = true: same as
    // Complete(). Killing a sequence kills its children; killing a child leaves
    // the rest of its sequence running with unchanged timing.
    void Kill(bool complete = false);
    // Jump to the end value (the start value for an even number of yoyo
    // plays), then run OnComplete. A sequence completes its unfinished
    // children and fires its not-yet-fired callbacks in timeline order first.
    void Complete();

    // Building sequences (only on handles from TweenSystem::Sequence(), before
    // the sequence's first update and before it is itself added to a
    // sequence). The added tween must not have been updated yet nor belong to
    // another sequence; otherwise the call does nothing. Once added, the
    // sequence owns and steps it; its start value is read when it starts
    // within the sequence.
    TweenHandle& Append(TweenHandle tween);  // after everything so far
    // Alongside the most recently appended or inserted tween (same start).
    TweenHandle& Join(TweenHandle tween);
    TweenHandle& Insert(Seconds at, TweenHandle tween);  // at an absolute time
    TweenHandle& AppendInterval(Seconds interval);
    TweenHandle& PrependInterval(Seconds interval);  // shifts everything later
    TweenHandle& AppendCallback(std::function<void()> callback);
    TweenHandle& InsertCallback(Seconds at, std::function<void()> callback);

    // Length of one play, without the delay and loops; 0 once ended. For a
    // sequence, the length of its timeline.
    Seconds Duration() const;

  private:
    friend class TweenSystem;
    explicit TweenHandle(std::shared_ptr<detail::TweenStatus> status);
    // The system and node behind this handle, or null when it has ended.
    TweenSystem* LiveSystem() const;
    detail::TweenNode* LiveNode() const;

    std::shared_ptr<detail::TweenStatus> status_;
};

}  // namespace engine
