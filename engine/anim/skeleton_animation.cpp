/*
 * Plays clips by name and reports their ends through a TrackEntry shared with the caller.
 * SetAnimation detaches the old entry, makes a new one current and starts the playback; OnUpdate
 * advances it and calls back for each end passed. An entry's current_ flag is what stops its
 * callbacks, so both replacing and clearing go through Detach.
 */
#include "engine/anim/skeleton_animation.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const AnimSet> set, std::string startAnimation,
                                     bool startLoop)
    : set_(std::move(set)), startAnimation_(std::move(startAnimation)), startLoop_(startLoop) {}

// If the original began with "idle" and now plays "run", the copy's start animation is "run" with
// that entry's loop setting. With nothing current, as after ClearTrack, the original's own start
// animation is taken. started_ stays false, so the copy begins when it is enabled.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : ComponentOf<SkeletonAnimation>(other),
      set_(other.set_),
      startAnimation_(other.current_ ? other.current_->animation_ : other.startAnimation_),
      startLoop_(other.current_ ? other.current_->loop_ : other.startLoop_) {}

std::string SkeletonAnimation::Who() const {
    return "skeleton animation " + GetObject().Path();
}

bool SkeletonAnimation::CheckTrack(int track, const char* what) const {
    if (track == 0) return true;
    GetEngine().GetLog().Write(Who() + ": " + what + " on track " + std::to_string(track) +
                               " ignored, only track 0 plays");
    return false;
}

void SkeletonAnimation::Detach() {
    // Callers may still hold the entry, so it is marked before this component lets go of it.
    if (current_) current_->current_ = false;
    current_.reset();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name,
                                                            bool loop) {
    // Made before the checks, so that a refused call also returns an entry and callers need no
    // null test.
    auto entry = std::make_shared<TrackEntry>();
    entry->loop_ = loop;
    if (!CheckTrack(track, "animation")) return entry;
    const AnimClip* clip = set_ ? set_->FindClip(name) : nullptr;
    if (!clip) {
        GetEngine().GetLog().Write(Who() + ": no animation \"" + std::string(name) + "\"");
        return entry;
    }
    Detach();
    // Also set when this runs before the first enable, which keeps OnEnable from replacing the
    // choice with the start animation.
    started_ = true;
    entry->animation_ = std::string(name);
    entry->current_ = true;
    current_ = entry;
    Engine& engine = GetEngine();
    playback_.Start(GetObject(), *clip, loop, engine.GetTime().frameCount, engine.GetLog(), Who());
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    return track == 0 ? current_ : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (!CheckTrack(track, "clear")) return;
    Detach();
    playback_.Stop();
}

std::string SkeletonAnimation::CurrentAnimationName() const {
    return current_ ? current_->animation_ : std::string();
}

void SkeletonAnimation::OnEnable() {
    if (started_ || startAnimation_.empty()) return;
    // Set before the call because SetAnimation leaves it false for an unknown name, which would
    // then be logged again at every enable.
    started_ = true;
    SetAnimation(0, startAnimation_, startLoop_);
}

void SkeletonAnimation::OnUpdate() {
    if (!current_ || !playback_.Playing()) return;
    const Time& time = GetEngine().GetTime();
    // Held across the callbacks: one of them may replace the entry, which must end the run.
    std::shared_ptr<TrackEntry> entry = current_;
    const int ends = playback_.Advance(time.deltaTime, time.frameCount);
    // Total time, not time within the loop: 1.2 seconds into a 0.5 second loop it reads 1.2. It is
    // stored before the callbacks so that they see the new value.
    entry->trackTime_ = playback_.TotalTime();
    // If a frame passes two ends, the callback runs twice, unless the first run sets or clears the
    // animation and so ends the entry's turn as current.
    for (int i = 0; i < ends && entry->current_; ++i)
        if (entry->onComplete) {
            // A copy, so a callback that reassigns onComplete does not destroy itself mid-call.
            std::function<void()> callback = entry->onComplete;
            callback();
        }
}

void SkeletonAnimation::Dump(nlohmann::json& entry) const {
    nlohmann::json out;
    out["animation"] = current_ ? nlohmann::json(current_->animation_) : nlohmann::json(nullptr);
    out["loop"] = current_ && current_->loop_;
    out["time"] = current_ ? current_->trackTime_ : 0.0;
    entry["skeleton"] = std::move(out);
}

}  // namespace engine
