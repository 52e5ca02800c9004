/*
 * Remembers which surface and pixel addresses took the last whole frame, and latches a loss on a
 * resize or expose until the next whole frame is recorded.
 */
#include "engine/platform/sdl/window_surface_watch.h"

namespace engine::platform {

void WindowSurfaceWatch::DrawnWhole(const void* surface, const void* pixels) {
    drawn_ = true;
    lostByEvent_ = false;
    surface_ = surface;
    pixels_ = pixels;
}

void WindowSurfaceWatch::OnWindowEvent(Event event) {
    if (event == Event::SizeChanged || event == Event::Exposed) lostByEvent_ = true;
}

bool WindowSurfaceWatch::Lost(const void* surface, const void* pixels) const {
    return LostByEvent() || surface != surface_ || pixels != pixels_;
}

}  // namespace engine::platform
