/*
 * Forwards calls on a handle to the tween behind it, if that tween is still active. LiveSystem and
 * LiveNode are the gate: they read the shared status and return null once the tween has ended,
 * which turns the call into a no-op. Simple settings are written straight into the node, while
 * building a sequence and ending a tween go through TweenSystem. Chained methods return the handle
 * even when they changed nothing.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>
#include <utility>

#include "engine/tween/tween_node.h"
#include "engine/tween/tween_system.h"

namespace engine {

TweenHandle::TweenHandle(std::shared_ptr<detail::TweenStatus> status)
    : status_(std::move(status)) {}

TweenSystem* TweenHandle::LiveSystem() const {
    if (!status_ || !status_->active) return nullptr;
    return status_->system;
}

detail::TweenNode* TweenHandle::LiveNode() const {
    TweenSystem* system = LiveSystem();
    // The slot still belongs to this tween, because `active` is cleared before a slot is freed for
    // reuse.
    return system != nullptr ? &system->At(status_->slot) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (detail::TweenNode* node = LiveNode()) node->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(Seconds delay) {
    detail::TweenNode* node = LiveNode();
    // A sequence works out its length from the child's total time when the child is added, so a
    // later change of delay would leave that length wrong.
    if (node != nullptr && !node->stepped && !node->owned) node->delay = std::max(delay, 0.0);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    detail::TweenNode* node = LiveNode();
    if (node == nullptr || node->stepped || node->owned) return *this;
    // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 gives 3.
    node->loops = count < 0 ? -1 : std::max(count, 1);
    node->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (detail::TweenNode* node = LiveNode()) node->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (detail::TweenNode* node = LiveNode()) node->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return LiveSystem() != nullptr;
}

bool TweenHandle::IsComplete() const {
    return status_ && status_->completed;
}

void TweenHandle::Kill(bool complete) {
    if (TweenSystem* system = LiveSystem()) system->EndNode(status_->slot, complete);
}

void TweenHandle::Complete() {
    Kill(/*complete=*/true);
}

TweenHandle& TweenHandle::Append(TweenHandle tween) {
    if (TweenSystem* system = LiveSystem()) {
        system->AddChild(status_->slot, tween, TweenSystem::Placement::Append);
    }
    return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
    if (TweenSystem* system = LiveSystem()) {
        system->AddChild(status_->slot, tween, TweenSystem::Placement::Join);
    }
    return *this;
}

TweenHandle& TweenHandle::Insert(Seconds at, TweenHandle tween) {
    if (TweenSystem* system = LiveSystem()) {
        system->AddChild(status_->slot, tween, TweenSystem::Placement::Insert, at);
    }
    return *this;
}

TweenHandle& TweenHandle::AppendInterval(Seconds interval) {
    if (TweenSystem* system = LiveSystem()) system->AddInterval(status_->slot, interval, false);
    return *this;
}

TweenHandle& TweenHandle::PrependInterval(Seconds interval) {
    if (TweenSystem* system = LiveSystem()) system->AddInterval(status_->slot, interval, true);
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback) {
    if (detail::TweenNode* node = LiveNode()) {
        // The current duration is the end of the timeline: after a 2 s tween and a 0.5 s interval
        // the callback lands at 2.5. AddCallback ignores a node that is not an editable sequence.
        status_->system->AddCallback(status_->slot, node->duration, std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::InsertCallback(Seconds at, std::function<void()> callback) {
    if (TweenSystem* system = LiveSystem()) {
        system->AddCallback(status_->slot, at, std::move(callback));
    }
    return *this;
}

Seconds TweenHandle::Duration() const {
    const detail::TweenNode* node = LiveNode();
    return node != nullptr ? node->duration : 0.0;
}

}  // namespace engine
