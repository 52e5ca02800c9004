#pragma once
// Whether the window surface still holds the last frame drawn into it. SDL makes the surface
// again on a new size, and may do so at the same size (a size changed and changed back before
// the game looked, a display change); and the display may lose what it showed of the window
// (exposed). In each case the next frame is drawn whole, at once, even when nothing in the scene
// changed: a kept frame that is no longer on the screen would otherwise stay wrong until
// something moved.

namespace engine::platform {

class WindowSurfaceWatch {
  public:
    enum class Event { SizeChanged, Exposed, Other };

    // A whole frame was drawn into the surface that owns these pixels.
    void DrawnWhole(const void* surface, const void* pixels);
    void OnWindowEvent(Event event);
    // Whether the frame must be drawn whole again into the window's surface as it is now: nothing
    // was drawn yet, an event since the last whole frame lost it, or the surface or its pixels are
    // not the ones drawn into.
    bool Lost(const void* surface, const void* pixels) const;
    // Lost by an event, whatever the surface is now.
    bool LostByEvent() const { return !drawn_ || lostByEvent_; }

  private:
    bool drawn_ = false;
    bool lostByEvent_ = false;
    const void* surface_ = nullptr;
    const void* pixels_ = nullptr;
};

}  // namespace engine::platform
