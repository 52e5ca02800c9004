/*
 * Derives both the backlog and the next start time from one stored value, the time at which the
 * queued sound ends.
 */
#include "engine/platform/web/audio_schedule.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

int AudioSchedule::QueuedFrames(double now) const {
    const double ahead = end_ - now;
    if (!(ahead > 0)) return 0;
    return static_cast<int>(std::lround(ahead * sampleRate_));
}

double AudioSchedule::Append(double now, int frames) {
    // With a lead of 0.01 s, now 2.0 and end_ 1.9, 480 frames at 48000 Hz start at 2.01 and move
    // end_ to 2.02.
    const double start = end_ > now ? end_ : now + restartLead_;
    end_ = start + static_cast<double>(std::max(frames, 0)) / sampleRate_;
    return start;
}

}  // namespace engine::platform
