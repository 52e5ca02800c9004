#pragma once
// Plays named animations of an AnimSet's clips on a jointed figure (its child parts), one track
// (track 0). Starting an animation replaces the one before at once, without blending, and
// returns a TrackEntry whose completion callback the caller may set. It advances on the game
// clock in its per-frame step, so a time scale of 0 holds it, and it moves parts only through
// the object setters.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/anim_set.h"
#include "engine/anim/clip_playback.h"
#include "engine/anim/track_entry.h"
#include "engine/scene/component.h"

namespace engine {

class SkeletonAnimation : public ComponentOf<SkeletonAnimation> {
  public:
    SkeletonAnimation() = default;
    // `startAnimation`, if not empty, starts when the component is first enabled.
    explicit SkeletonAnimation(std::shared_ptr<const AnimSet> set, std::string startAnimation = {},
                               bool startLoop = true);
    // A copy has the same animations and starts the one its original was playing (or its start
    // animation), from the beginning and without the original's callback.
    SkeletonAnimation(const SkeletonAnimation& other);

    // Starts an animation on track 0 from its beginning; its first pose shows at once and it
    // advances from the next frame. The previous entry stops being current and its callback
    // never fires. Another track, or an unknown name, is logged and ignored: what plays goes
    // on, and the entry returned never plays (so setting its callback is harmless).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // The current entry of track 0; nullptr when nothing was started or it was cleared.
    std::shared_ptr<TrackEntry> GetCurrent(int track = 0) const;
    // Stops track 0 where it is: parts keep their pose, the entry's callback never fires.
    void ClearTrack(int track = 0);
    // The name of what track 0 plays (a finished animation that does not loop still counts,
    // holding its last pose); empty when nothing does.
    std::string CurrentAnimationName() const;
    const std::shared_ptr<const AnimSet>& Set() const { return set_; }

    void OnEnable() override;
    void OnUpdate() override;
    // Adds "skeleton": {animation (name or null), loop, time}.
    void Dump(nlohmann::json& entry) const override;

  private:
    std::string Who() const;
    bool CheckTrack(int track, const char* what) const;
    void Detach();

    std::shared_ptr<const AnimSet> set_;
    std::string startAnimation_;
    bool startLoop_ = true;
    bool started_ = false;  // the start animation ran (or something else was set first)
    std::shared_ptr<TrackEntry> current_;
    ClipPlayback playback_;
};

}  // namespace engine
