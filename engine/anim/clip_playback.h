#pragma once
// One clip playing on one object: its clock and the parts its tracks move. Shared by the
// Animator and the SkeletonAnimation, which differ only in how they choose what to play.
//
// Timing: a clip started during frame N shows its first pose at once and then advances by each
// later frame's game-clock delta, so what a part shows never depends on whether the component
// that started the clip stepped before or after the one being animated.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace engine {

class Log;

class ClipPlayback {
  public:
    ClipPlayback() = default;
    // A copy plays nothing: the parts it found belong to the original's object.
    ClipPlayback(const ClipPlayback&) {}
    ClipPlayback& operator=(const ClipPlayback&) = delete;

    // Finds the clip's parts below `root` and shows the pose at time 0. A missing part, or a
    // colour track on a part with no AnimColorTarget, is skipped with one log line (`who`
    // names the animator), once per part for the life of this playback.
    void Start(Object& root, const AnimClip& clip, bool loop, std::int64_t frame, Log& log,
               std::string_view who);
    void Stop() { clip_ = nullptr; }

    // Moves the clock by `delta` (nothing during the frame the clip started, nor for a delta of
    // 0) and shows the new pose. Returns how many times the clip reached its end: for a
    // looping clip each end it wrapped past, for another 1 on the frame it ended, then 0. A
    // clip of length 0 never loops: it ends on its first advance.
    int Advance(Seconds delta, std::int64_t frame);

    bool Playing() const { return clip_ != nullptr; }
    bool Finished() const { return finished_; }
    bool Loop() const { return loop_; }
    Seconds Time() const { return time_; }  // within the current loop
    Seconds TotalTime() const { return total_; }

  private:
    void Apply() const;

    const AnimClip* clip_ = nullptr;
    std::vector<Ref<Object>> parts_;  // one per track; empty: skipped
    bool loop_ = false;
    bool finished_ = false;
    Seconds time_ = 0;
    Seconds total_ = 0;
    std::int64_t startFrame_ = 0;
    std::set<std::string> reported_;
};

}  // namespace engine
