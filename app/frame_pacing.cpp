#include "app/frame_pacing.h"

namespace lumo::app {

std::chrono::steady_clock::time_point NextFrameStart(
    std::chrono::steady_clock::time_point lastStart, const engine::Time& time, bool drew) {
    if (time.unpacedHolds > 0 && !drew) return lastStart;
    // A rate of 0 or less asks for none in particular: the usual 60 frames a second.
    const int rate = time.targetFrameRate > 0 ? time.targetFrameRate : 60;
    return lastStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(1.0 / rate));
}

}  // namespace lumo::app
