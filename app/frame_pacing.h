#pragma once
// When the window's loop starts its next frame: one frame length (the target frame rate's) after
// the start of the last, except while the engine holds frames unpaced and the last one drew
// nothing; then the next follows at once, since waiting would only delay what it does.

#include <chrono>

#include "engine/core/time.h"

namespace lumo::app {

std::chrono::steady_clock::time_point NextFrameStart(
    std::chrono::steady_clock::time_point lastStart, const engine::Time& time, bool drew);

}  // namespace lumo::app
