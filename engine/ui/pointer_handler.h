#pragma once
// What a widget that reacts to the pointer implements next to its component base. The UI system
// finds the handler by walking up from the topmost graphic under the pointer, so a button's
// label or a slider's fill pass their clicks on to the widget they belong to.

#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // layout coordinates, y down
    Vec2 delta;          // movement since the previous event of this press
    Vec2 pressPosition;  // where the press began
    float wheel = 0;     // wheel steps, positive away from the player
    bool touch = false;
};

class PointerHandler {
  public:
    // Which events this handler takes; an event goes to the nearest handler that takes it.
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    // True when a drag begins with the press itself (sliders), rather than after the pointer
    // has moved a little (scroll views, which let a quick tap reach the button inside them).
    virtual bool DragsFromPress() const { return false; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEvent&) {}
    // The press ended, wherever the pointer is (or a drag of a parent took it over).
    virtual void OnPointerUp(const PointerEvent&) {}
    // Pressed and released on this same handler.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}

  protected:
    ~PointerHandler() = default;
};

}  // namespace engine
