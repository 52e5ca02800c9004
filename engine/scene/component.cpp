/*
 * Turns switches of the enabled flag into paired OnEnable and OnDisable calls, and keeps handles
 * to the routines a component starts so they can be stopped together. Object shares created_ and
 * enabledCalled_ and runs the same pair when activity in the hierarchy changes, so the hooks
 * alternate whichever side acts first.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/object.h"

namespace engine {

Component::Component(const Component& other) : Entity(other), enabled_(other.enabled_) {}

Component::~Component() {
    StopAllRoutines();
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

void Component::OnUpdate() {
    updatesNothing_ = true;
    object_->GetScene().UpdateListChanged();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->GetScene().UpdateListChanged();
    // Here only the flag is stored; Object::RefreshActiveInHierarchy reads it when the object
    // becomes active.
    if (!created_ || !object_->ActiveInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    object_->GetScene().MarkChanged();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine& engine = GetEngine();
    if (!object_->ActiveInHierarchy()) {
        engine.GetLog().Write("routine not started: " + object_->Path() + " is inactive");
        return {};
    }
    std::erase_if(routines_, [](const RoutineHandle& h) { return !h.IsRunning(); });
    RoutineHandle handle = engine.Routines().Start(GetHandle(), std::move(routine));
    // The first step has already run inside Start, so a routine without waits is over by now.
    if (handle.IsRunning()) routines_.push_back(handle);
    return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = {};
}

void Component::StopAllRoutines() {
    std::vector<RoutineHandle> running;
    // Emptying the member first keeps this loop valid if stopping a routine changes routines_.
    running.swap(routines_);
    for (RoutineHandle& h : running) h.Stop();
}

}  // namespace engine
