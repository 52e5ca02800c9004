// The sequence half of TweenSystem: building timelines and playing them.

#include <algorithm>
#include <utility>

#include "engine/tween/tween_system.h"
#include "engine/tween/tween_timing.h"

namespace engine {

using detail::kEndEpsilon;
using detail::kNoNode;
using detail::NodeState;
using detail::SequenceItem;
using detail::SequenceTrack;
using detail::TargetAlive;
using detail::TotalTime;

namespace {

void InsertItem(SequenceTrack& sequence, SequenceItem item) {
    // After any item at the same time, so ties play in the order they were added.
    auto at =
        std::upper_bound(sequence.items.begin(), sequence.items.end(), item.at,
                         [](Seconds time, const SequenceItem& other) { return time < other.at; });
    sequence.items.insert(at, std::move(item));
}

}  // namespace

bool TweenSystem::EditableSequence(std::uint32_t slot) {
    const Node& node = At(slot);
    return node.state == NodeState::Running && !node.stepped && !node.owned &&
           std::holds_alternative<SequenceTrack>(node.body);
}

bool TweenSystem::Adoptable(const TweenHandle& tween) const {
    const detail::TweenStatus* status = tween.status_.get();
    if (status == nullptr || !status->active || status->system != this) return false;
    const Node& node = nodes_[status->slot];
    return node.state == NodeState::Running && !node.stepped && !node.owned;
}

void TweenSystem::AddChild(std::uint32_t sequence, const TweenHandle& tween, Placement placement,
                           Seconds at) {
    if (!EditableSequence(sequence) || !Adoptable(tween)) return;
    const std::uint32_t child = tween.status_->slot;
    if (child == sequence) return;
    Node& parent = At(sequence);
    Node& node = At(child);
    // A timeline needs a finite length; a forever loop plays once inside it.
    if (detail::LoopsForever(node)) node.loops = 1;
    node.owned = true;
    sweepNeeded_ = true;  // drop it from the list of tweens stepped on their own
    auto& track = std::get<SequenceTrack>(parent.body);
    switch (placement) {
        case Placement::Append:
            at = parent.duration;
            break;
        case Placement::Join:
            at = track.lastAppendAt;
            break;
        case Placement::Insert:
            at = std::max(at, 0.0);
            break;
    }
    if (placement != Placement::Join) track.lastAppendAt = at;
    InsertItem(track, SequenceItem{at, child, {}, false});
    parent.duration = std::max(parent.duration, at + TotalTime(node));
}

void TweenSystem::AddCallback(std::uint32_t sequence, Seconds at, std::function<void()> callback) {
    if (!EditableSequence(sequence)) return;
    Node& parent = At(sequence);
    at = std::max(at, 0.0);
    InsertItem(std::get<SequenceTrack>(parent.body),
               SequenceItem{at, kNoNode, std::move(callback), false});
    parent.duration = std::max(parent.duration, at);
}

void TweenSystem::AddInterval(std::uint32_t sequence, Seconds interval, bool prepend) {
    if (!EditableSequence(sequence)) return;
    Node& parent = At(sequence);
    interval = std::max(interval, 0.0);
    parent.duration += interval;
    if (!prepend) return;
    auto& track = std::get<SequenceTrack>(parent.body);
    for (SequenceItem& item : track.items) item.at += interval;
    track.lastAppendAt += interval;
}

bool TweenSystem::AdvanceSequence(std::uint32_t slot, Seconds local, bool finalPlay) {
    Node& node = At(slot);
    auto& track = std::get<SequenceTrack>(node.body);
    const bool forever = detail::LoopsForever(node);
    const int plays = detail::PlayCount(node);
    const Seconds length = node.duration;
    while (true) {
        const bool lastPass = !forever && track.pass >= plays - 1;
        // A zero-length timeline plays one whole pass per step; a forever loop
        // of one then waits for the next frame instead of spinning here.
        const Seconds inPass = length <= kEndEpsilon ? length : local - track.pass * length;
        const bool passOver = inPass + kEndEpsilon >= length;
        if (passOver && !lastPass) {
            PlaySequenceTo(slot, length, /*finalPlay=*/false);
            if (node.state != NodeState::Running) return false;
            RewindChildren(slot);
            ++track.pass;
            if (length <= kEndEpsilon && forever) return false;
            continue;
        }
        PlaySequenceTo(slot, std::clamp(inPass, 0.0, length), finalPlay && lastPass);
        if (node.state != NodeState::Running) return false;
        return lastPass && passOver;
    }
}

void TweenSystem::PlaySequenceTo(std::uint32_t slot, Seconds time, bool finalPlay) {
    Node& node = At(slot);
    // The item list cannot change once the sequence has started, and nodes
    // never move, so these references survive the callbacks run below.
    auto& items = std::get<SequenceTrack>(node.body).items;
    for (SequenceItem& item : items) {
        const bool started = item.at <= time + kEndEpsilon;
        if (item.child == kNoNode) {
            if (item.firedThisPass || !started) continue;
            item.firedThisPass = true;
            if (item.callback) item.callback();
        } else {
            Node& child = At(item.child);
            if (child.state != NodeState::Running) continue;
            if (!TargetAlive(child)) {
                KillSilently(item.child);
            } else if (started && !child.passFinished && child.state == NodeState::Running) {
                child.elapsed = std::clamp(time - item.at, 0.0, TotalTime(child));
                const bool finished = Evaluate(item.child, finalPlay);
                if (finished && child.state == NodeState::Running) {
                    // Earlier loops of the parent only mark the child; its
                    // OnComplete belongs to the play that really ends it.
                    if (finalPlay) {
                        Finish(item.child);
                    } else {
                        child.passFinished = true;
                    }
                }
            }
        }
        if (node.state != NodeState::Running) return;
    }
}

void TweenSystem::RewindChildren(std::uint32_t slot) {
    // Start values stay captured: a restarted loop replays from where the
    // first play began.
    for (SequenceItem& item : std::get<SequenceTrack>(At(slot).body).items) {
        item.firedThisPass = false;
        if (item.child == kNoNode) continue;
        Node& child = At(item.child);
        if (child.state != NodeState::Running) continue;
        child.elapsed = 0;
        child.passFinished = false;
        if (auto* inner = std::get_if<SequenceTrack>(&child.body)) {
            inner->pass = 0;
            RewindChildren(item.child);
        }
    }
}

}  // namespace engine
