#pragma once
// Idle frames skip drawing unless the scene's change stamp moved, so every setter of something
// visible reports itself here. A component that is not attached yet has nothing on screen.

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {

inline void MarkVisualChange(const Component& component) {
    if (component.Registry()) component.GetObject().GetScene().MarkChanged();
}

// Assigns and reports a change only when the value really differs, so setting the same value
// every frame keeps the frame idle.
template <class T>
bool SetVisual(const Component& component, T& field, const T& value) {
    if (field == value) return false;
    field = value;
    MarkVisualChange(component);
    return true;
}

}  // namespace engine
