#pragma once
// Owns and advances every tween, sequence and timer of one engine context.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/tween_target.h"

namespace engine {

// Timing: a tween's clock starts at the first Update after its creation. That
// update advances it by 0; once its delay is over it reads its start value
// from the getter ("from the current value to the end") and applies the eased
// value. Every later update advances it by that frame's scaled or unscaled
// delta. A tween created during an Update (from a callback) gets its first step
// in the next Update. Times within a microsecond of an end count as reached,
// so accumulated rounding never costs a frame.
//
// Targets: a tween whose target's alive() answers false is killed silently at
// its next step: no setter call, no OnComplete.
//
// Callbacks run during Update, Kill and Complete may create, kill or complete
// any tween, including the one running the callback: storage is reclaimed only
// when no callback can be on the stack (the end of Update, or a KillAll made
// from outside any callback). Handles stay safe after the system is destroyed.
class TweenSystem {
  public:
    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    // Ends every tween silently and detaches all handles.
    ~TweenSystem();

    // Animate from the value `get` returns when the tween starts to `end`.
    TweenHandle To(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                   float end, Seconds duration);
    TweenHandle To(TweenTarget target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                   Vec2 end, Seconds duration);
    TweenHandle To(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                   Vec3 end, Seconds duration);
    TweenHandle To(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
                   Color end, Seconds duration);
    // Oscillate around the start value and settle exactly on it (see
    // PunchWave for the shape). Unlike To, the default ease is Linear: the
    // decay is already part of the wave.
    TweenHandle Punch(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                      Vec3 punch, Seconds duration, int vibrato = 10, float elasticity = 1);
    // An empty timeline to fill with the handle's Append/Join/Insert... A
    // sequence with a target dies with it, taking its children along.
    TweenHandle Sequence(TweenTarget target = {});
    // Calls `callback` after `delay` on the (by default scaled) clock, unless
    // killed first or its target dies. Inside a looping sequence, prefer
    // AppendCallback: like any child's OnComplete, a timer's runs only once,
    // in the sequence's last loop.
    TweenHandle DelayedCall(Seconds delay, std::function<void()> callback, TweenTarget target = {});

    // Called once per frame by the engine. Negative deltas count as 0.
    void Update(Seconds scaledDelta, Seconds unscaledDelta);

    // Kill (or complete) every active tween whose target key is `key`,
    // including children inside sequences (the rest of such a sequence keeps
    // running). Returns how many tweens matched; the children of a matched
    // sequence end with it and are not counted. A null key matches nothing.
    int KillTarget(const void* key, bool complete = false);
    int CompleteTarget(const void* key);
    // Silently ends every tween.
    void KillAll();
    // Tweens, sequences and timers updated on their own (children of
    // sequences are not counted).
    int ActiveCount() const;

  private:
    friend class TweenHandle;
    using Node = detail::TweenNode;

    template <class T>
    TweenHandle MakeTo(TweenTarget target, std::function<T()> get, std::function<void(T)> set,
                       T end, Seconds duration);
    std::uint32_t Allocate(TweenTarget target, Seconds duration);
    TweenHandle HandleOf(std::uint32_t slot);
    Node& At(std::uint32_t slot) { return nodes_[slot]; }

    void Step(std::uint32_t slot, Seconds scaledDelta, Seconds unscaledDelta);
    bool Evaluate(std::uint32_t slot, bool finalPlay);
    void Capture(Node& node);
    void Apply(Node& node, float progress);
    bool AdvanceSequence(std::uint32_t slot, Seconds local, bool finalPlay);
    void PlaySequenceTo(std::uint32_t slot, Seconds time, bool finalPlay);
    void RewindChildren(std::uint32_t slot);

    void Finish(std::uint32_t slot);
    void KillSilently(std::uint32_t slot);
    void CompleteNode(std::uint32_t slot);
    void EndNode(std::uint32_t slot, bool complete);
    int EndMatching(std::uint32_t slot, const void* key, bool complete);

    bool EditableSequence(std::uint32_t slot);
    bool Adoptable(const TweenHandle& tween) const;
    enum class Placement { Append, Join, Insert };
    void AddChild(std::uint32_t sequence, const TweenHandle& tween, Placement placement,
                  Seconds at = 0);
    void AddCallback(std::uint32_t sequence, Seconds at, std::function<void()> callback);
    void AddInterval(std::uint32_t sequence, Seconds interval, bool prepend);

    void Sweep();
    void Release(std::uint32_t slot);

    std::deque<Node> nodes_;  // a deque keeps node references valid while callbacks add tweens
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> running_;  // nodes stepped on their own, in creation order
    std::vector<std::uint32_t> releaseScratch_;
    int busy_ = 0;              // depth of calls that may be running user callbacks
    bool sweepNeeded_ = false;  // a node ended or joined a sequence since the last sweep
};

}  // namespace engine
