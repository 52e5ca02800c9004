#pragma once
// What a SkeletonAnimation hands back when it starts an animation: the caller keeps it to hear
// when that animation completes, and can tell whether it is still the one playing.

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class TrackEntry {
  public:
    // Called when the animation reaches its end: once for one that does not loop, at every
    // loop end for one that does. Never called after the entry has been replaced or cleared,
    // nor for an entry that never played (an unknown name).
    std::function<void()> onComplete;

    // Empty for an entry that never played.
    const std::string& Animation() const { return animation_; }
    bool Loop() const { return loop_; }
    // Seconds since it started, loops included.
    Seconds TrackTime() const { return trackTime_; }
    // False once replaced, cleared, or for an entry that never played.
    bool IsCurrent() const { return current_; }

  private:
    friend class SkeletonAnimation;
    std::string animation_;
    bool loop_ = false;
    Seconds trackTime_ = 0;
    bool current_ = false;
};

}  // namespace engine
