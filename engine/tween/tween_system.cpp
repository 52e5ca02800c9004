/*
 * Stores tweens, sequences and timers as nodes addressed by slot and moves them forward once per
 * Update. Step advances a node's clock, Evaluate reads the start value when the delay is over and
 * then applies a value or plays the sequence, and Finish ends the node and runs its callback. User
 * code may call back into the system at many of these points, so the node's state is checked again
 * afterwards. Ending a node just marks it Done; Sweep frees the slots later, when busy_ shows that
 * nothing is running further up the stack.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/tween/punch.h"
#include "engine/tween/tween_timing.h"

namespace engine {

using detail::kEndEpsilon;
using detail::kNoNode;
using detail::NodeState;
using detail::PunchTrack;
using detail::SequenceTrack;
using detail::TargetAlive;
using detail::TotalTime;
using detail::ValueTrack;

namespace {

// Lerp is a + (b - a) * t, which can miss b by a rounding step at t = 1; a
// finished tween must land exactly on its end value.
template <class T>
T Mix(const T& start, const T& end, float eased) {
    return eased == 1.0f ? end : Lerp(start, end, eased);
}

// Keeps storage from being reclaimed while user callbacks may still be running
// further up the stack.
class BusyScope {
  public:
    // A depth rather than a flag, because a callback run by Update can call EndNode, which opens a
    // second scope; the count is back at 0 when the outermost scope closes.
    explicit BusyScope(int& depth) : depth_(depth) { ++depth_; }
    ~BusyScope() { --depth_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& depth_;
};

}  // namespace

// Handles share the status and may outlive the system, so each one is cut off here; otherwise
// LiveSystem would return a dangling pointer. No OnComplete runs.
TweenSystem::~TweenSystem() {
    for (Node& node : nodes_) {
        if (!node.status) continue;
        node.status->active = false;
        node.status->system = nullptr;
    }
}

// Takes the most recently freed slot, or grows nodes_ when none is free. Release has put a reused
// node back to its defaults, so only the fields that differ are set. A negative duration becomes
// 0.
std::uint32_t TweenSystem::Allocate(TweenTarget target, Seconds duration) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    Node& node = At(slot);
    node.state = NodeState::Running;
    node.target = std::move(target);
    node.duration = std::max(duration, 0.0);
    // A new status for each tween keeps handles to the slot's previous user attached to the old,
    // inactive one.
    node.status = std::make_shared<detail::TweenStatus>();
    node.status->system = this;
    node.status->slot = slot;
    running_.push_back(slot);
    return slot;
}

TweenHandle TweenSystem::HandleOf(std::uint32_t slot) {
    return TweenHandle(At(slot).status);
}

template <class T>
TweenHandle TweenSystem::MakeTo(TweenTarget target, std::function<T()> get,
                                std::function<void(T)> set, T end, Seconds duration) {
    const std::uint32_t slot = Allocate(std::move(target), duration);
    // The start value is a placeholder until Capture reads the getter, so changes to the target
    // between creation and start are respected.
    At(slot).body = ValueTrack<T>{std::move(get), std::move(set), T{}, end};
    return HandleOf(slot);
}

TweenHandle TweenSystem::To(TweenTarget target, std::function<float()> get,
                            std::function<void(float)> set, float end, Seconds duration) {
    return MakeTo<float>(std::move(target), std::move(get), std::move(set), end, duration);
}

TweenHandle TweenSystem::To(TweenTarget target, std::function<Vec2()> get,
                            std::function<void(Vec2)> set, Vec2 end, Seconds duration) {
    return MakeTo<Vec2>(std::move(target), std::move(get), std::move(set), end, duration);
}

TweenHandle TweenSystem::To(TweenTarget target, std::function<Vec3()> get,
                            std::function<void(Vec3)> set, Vec3 end, Seconds duration) {
    return MakeTo<Vec3>(std::move(target), std::move(get), std::move(set), end, duration);
}

TweenHandle TweenSystem::To(TweenTarget target, std::function<Color()> get,
                            std::function<void(Color)> set, Color end, Seconds duration) {
    return MakeTo<Color>(std::move(target), std::move(get), std::move(set), end, duration);
}

TweenHandle TweenSystem::Punch(TweenTarget target, std::function<Vec3()> get,
                               std::function<void(Vec3)> set, Vec3 punch, Seconds duration,
                               int vibrato, float elasticity) {
    const std::uint32_t slot = Allocate(std::move(target), duration);
    Node& node = At(slot);
    // PunchWave then receives plain time and its swings are evenly spaced; the default ease would
    // crowd them toward the start. SetEase can still replace it.
    node.ease = Ease::Linear;
    node.body = PunchTrack{std::move(get), std::move(set), Vec3{}, punch, vibrato, elasticity};
    return HandleOf(slot);
}

TweenHandle TweenSystem::Sequence(TweenTarget target) {
    // The length starts at 0 and grows as items are added.
    const std::uint32_t slot = Allocate(std::move(target), 0);
    At(slot).body = SequenceTrack{};
    return HandleOf(slot);
}

// The wait is stored as the node's duration and the body stays empty, so Apply does nothing and
// Finish runs the callback. Since the callback sits in onComplete, calling OnComplete on the
// returned handle replaces it.
TweenHandle TweenSystem::DelayedCall(Seconds delay, std::function<void()> callback,
                                     TweenTarget target) {
    const std::uint32_t slot = Allocate(std::move(target), delay);
    At(slot).onComplete = std::move(callback);
    return HandleOf(slot);
}

void TweenSystem::Update(Seconds scaledDelta, Seconds unscaledDelta) {
    const Seconds scaled = std::max(scaledDelta, 0.0);
    const Seconds unscaled = std::max(unscaledDelta, 0.0);
    {
        BusyScope busy(busy_);
        // Tweens created by callbacks during this loop land past `count` and
        // get their first step next frame.
        const std::size_t count = running_.size();
        // Indexed rather than iterated, because a callback that creates a tween appends to
        // running_ and may reallocate it.
        for (std::size_t i = 0; i < count; ++i) Step(running_[i], scaled, unscaled);
    }
    // An Update called from inside a callback sees busy_ above 0 and leaves the sweep to the outer
    // one.
    if (busy_ == 0) Sweep();
}

void TweenSystem::Step(std::uint32_t slot, Seconds scaledDelta, Seconds unscaledDelta) {
    Node& node = At(slot);
    // A sequence child can still be listed in running_ until the next sweep; stepping it here as
    // well would advance it twice.
    if (node.state != NodeState::Running || node.owned) return;
    if (!TargetAlive(node)) {
        KillSilently(slot);
        return;
    }
    if (node.state != NodeState::Running) return;  // alive() itself may have ended it
    Seconds delta = node.unscaled ? unscaledDelta : scaledDelta;
    if (!node.stepped) {
        node.stepped = true;
        // The first step adds no time, so with no delay the tween shows its start value for one
        // frame and a long frame just after creation is not skipped over. With steps of 0.1 the
        // clock reads 0, 0.1, 0.2.
        delta = 0;
    }
    node.elapsed = std::min(node.elapsed + delta, TotalTime(node));
    const bool finished = Evaluate(slot, /*finalPlay=*/true);
    // The setter may have killed this tween during Evaluate, and finishing it then would run
    // OnComplete after a kill.
    if (finished && node.state == NodeState::Running) Finish(slot);
}

// Brings the node's value up to its current elapsed time and returns whether it has reached its
// end. It leaves ending the node to the caller, because a child in an earlier loop of its sequence
// must reach its end without finishing.
bool TweenSystem::Evaluate(std::uint32_t slot, bool finalPlay) {
    Node& node = At(slot);
    if (node.elapsed + kEndEpsilon < node.delay) return false;
    if (!node.captured) {
        // Set before the getter runs, so a getter that completes this same tween does not make
        // CompleteNode capture again.
        node.captured = true;
        Capture(node);
        if (node.state != NodeState::Running) return false;
    }
    if (std::holds_alternative<SequenceTrack>(node.body)) {
        return AdvanceSequence(slot, node.elapsed - node.delay, finalPlay);
    }
    const bool finished =
        !detail::LoopsForever(node) && node.elapsed + kEndEpsilon >= TotalTime(node);
    Apply(node, finished ? detail::FinalProgress(node)
                         : detail::ProgressAt(node, node.elapsed - node.delay));
    return finished;
}

void TweenSystem::Capture(Node& node) {
    std::visit(
        [](auto& track) {
            using Track = std::decay_t<decltype(track)>;
            if constexpr (std::is_same_v<Track, PunchTrack>) {
                // Without a getter the punch swings around a default Vec3.
                if (track.get) track.start = track.get();
            } else if constexpr (!std::is_same_v<Track, std::monostate> &&
                                 !std::is_same_v<Track, SequenceTrack>) {
                // Without a getter there is nothing to come from: hold the end.
                track.start = track.get ? track.get() : track.end;
            }
        },
        node.body);
}

// Eases the progress and hands the resulting value to the setter. A punch adds a share of its
// vector to the start: start 2, punch 1 and wave 0.5 give 2.5, and at progress 1 the wave is 0, so
// it ends on the start. Timers and sequences have no value of their own and pass through
// untouched.
void TweenSystem::Apply(Node& node, float progress) {
    const float eased = EaseValue(node.ease, progress);
    std::visit(
        [eased](auto& track) {
            using Track = std::decay_t<decltype(track)>;
            if constexpr (std::is_same_v<Track, PunchTrack>) {
                const float wave = PunchWave(eased, track.vibrato, track.elasticity);
                if (track.set) track.set(track.start + track.punch * wave);
            } else if constexpr (!std::is_same_v<Track, std::monostate> &&
                                 !std::is_same_v<Track, SequenceTrack>) {
                if (track.set) track.set(Mix(track.start, track.end, eased));
            }
        },
        node.body);
}

// State and status change before the callback runs, so inside it the handle already reads as
// complete and a second attempt to end the tween does nothing.
void TweenSystem::Finish(std::uint32_t slot) {
    Node& node = At(slot);
    node.state = NodeState::Done;
    node.status->active = false;
    node.status->completed = true;
    sweepNeeded_ = true;
    // Moved out so the callback may replace or outlive anything in the node.
    std::function<void()> callback = std::move(node.onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    node.onComplete = nullptr;
    if (callback) callback();
}

// Ends a node and, for a sequence, its children at every depth, without callbacks and with
// `completed` left false. Nodes that have already ended return at once, so finished children keep
// their result.
void TweenSystem::KillSilently(std::uint32_t slot) {
    Node& node = At(slot);
    if (node.state != NodeState::Running) return;
    node.state = NodeState::Done;
    node.status->active = false;
    sweepNeeded_ = true;
    if (auto* sequence = std::get_if<SequenceTrack>(&node.body)) {
        for (const detail::SequenceItem& item : sequence->items) {
            if (item.child != kNoNode) KillSilently(item.child);
        }
    }
}

// Jumps a node to its end. A sequence first completes its children and fires its remaining
// callbacks in item order, then finishes itself. A node whose target is gone is killed instead, so
// neither its setter nor its OnComplete runs.
void TweenSystem::CompleteNode(std::uint32_t slot) {
    Node& node = At(slot);
    if (node.state != NodeState::Running) return;
    if (!TargetAlive(node)) {
        KillSilently(slot);
        return;
    }
    if (node.state != NodeState::Running) return;
    node.stepped = true;  // a sequence being completed can no longer be edited
    if (!node.captured) {
        node.captured = true;
        Capture(node);
        if (node.state != NodeState::Running) return;
    }
    if (auto* sequence = std::get_if<SequenceTrack>(&node.body)) {
        // Locked above, so the item list stays put while callbacks run.
        for (detail::SequenceItem& item : sequence->items) {
            if (item.child != kNoNode) {
                CompleteNode(item.child);
            } else if (!item.firedThisPass) {
                item.firedThisPass = true;
                if (item.callback) item.callback();
            }
            // A child's or item's callback may have killed the whole sequence; the remaining items
            // must then stay unplayed.
            if (node.state != NodeState::Running) return;
        }
    } else {
        Apply(node, detail::FinalProgress(node));
        if (node.state != NodeState::Running) return;
    }
    // A forever loop has no finite total to jump to, so its clock is left where it was.
    if (!detail::LoopsForever(node)) node.elapsed = TotalTime(node);
    Finish(slot);
}

// Ends one node while holding off reclamation. It does not sweep, so the slot waits for a later
// Update or KillAll.
void TweenSystem::EndNode(std::uint32_t slot, bool complete) {
    BusyScope busy(busy_);
    if (complete) {
        CompleteNode(slot);
    } else {
        KillSilently(slot);
    }
}

// A matching node is ended as a whole and counts as 1, whatever it contains. Otherwise the search
// goes down into a sequence's children: an unkeyed sequence with three running children, two of
// them matching, returns 2 and keeps playing.
int TweenSystem::EndMatching(std::uint32_t slot, const void* key, bool complete) {
    if (At(slot).state != NodeState::Running) return 0;
    if (At(slot).target.key == key) {
        EndNode(slot, complete);
        return 1;
    }
    int count = 0;
    // By index: completing a child may run a callback that appends to this
    // sequence if it has not started yet.
    for (std::size_t i = 0;; ++i) {
        auto* sequence = std::get_if<SequenceTrack>(&At(slot).body);
        if (sequence == nullptr || i >= sequence->items.size()) break;
        const std::uint32_t child = sequence->items[i].child;
        if (child != kNoNode) count += EndMatching(child, key, complete);
    }
    return count;
}

int TweenSystem::KillTarget(const void* key, bool complete) {
    // A null key would otherwise match tweens that have no key.
    if (key == nullptr) return 0;
    BusyScope busy(busy_);
    int count = 0;
    // The size is taken once, so tweens that callbacks create during this call are not ended by
    // it, even with the same key.
    const std::size_t size = running_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t slot = running_[i];
        // Children are reached through their sequence in EndMatching.
        if (At(slot).owned) continue;
        count += EndMatching(slot, key, complete);
    }
    return count;
}

int TweenSystem::CompleteTarget(const void* key) {
    return KillTarget(key, /*complete=*/true);
}

void TweenSystem::KillAll() {
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (!At(running_[i]).owned) KillSilently(running_[i]);
    }
    // Called from a callback, this leaves the slots for a later sweep, since the caller may still
    // hold references to nodes.
    if (busy_ == 0) Sweep();
}

// A sequence counts as one however many children it has, and ended nodes still waiting for a sweep
// are left out.
int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const std::uint32_t slot : running_) {
        const Node& node = nodes_[slot];
        if (node.state == NodeState::Running && !node.owned) ++count;
    }
    return count;
}

// Compacts running_ in place, keeping its order, then releases the ended nodes: slots 4, 7, 9 with
// 7 done become 4, 9. Owned children leave the list here but keep their slots.
void TweenSystem::Sweep() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    // Releasing a node destroys its stored functions, and the destructors of what they captured
    // may call back into the system; a raised count stops KillAll from starting a nested sweep.
    BusyScope busy(busy_);
    releaseScratch_.clear();
    std::size_t kept = 0;
    for (const std::uint32_t slot : running_) {
        const Node& node = At(slot);
        // A sequence child is released with its sequence.
        if (node.state == NodeState::Free || node.owned) continue;
        if (node.state == NodeState::Done) {
            releaseScratch_.push_back(slot);
            continue;
        }
        running_[kept++] = slot;
    }
    running_.resize(kept);
    for (const std::uint32_t slot : releaseScratch_) Release(slot);
}

void TweenSystem::Release(std::uint32_t slot) {
    Node& node = At(slot);
    // Children go first, because resetting the node below destroys the item list that names them.
    if (auto* sequence = std::get_if<SequenceTrack>(&node.body)) {
        for (const detail::SequenceItem& item : sequence->items) {
            if (item.child != kNoNode) Release(item.child);
        }
    }
    if (node.status) {
        node.status->active = false;
        // Handles may still hold this status; `completed` is left alone so they can go on
        // answering IsComplete.
        node.status->slot = kNoNode;
    }
    // The default state is Free, and the reset also drops the node's functions and its share of
    // the status.
    node = Node{};
    freeSlots_.push_back(slot);
}

}  // namespace engine
