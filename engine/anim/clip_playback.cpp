/*
 * Finds the object for each track of a clip once, then repeatedly moves a clock and writes the
 * sampled pose through the object setters. Start binds the parts and shows time 0; Advance moves
 * the clock, wraps or ends it, and shows the new time. Both finish in Apply, which pairs parts and
 * tracks by index. The clip is held by plain pointer, so it must outlive its playback.
 */
#include "engine/anim/clip_playback.h"

#include <cmath>
#include <limits>

#include "engine/anim/anim_color_target.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Frame deltas of 1/60 do not sum exactly; this close to an end counts as reached, so a clip
// never ends a frame late.
constexpr Seconds kEndEpsilon = 1e-6;

AnimColorTarget* ColorTargetOf(const Object& part) {
    for (auto& c : part.Components())
        if (auto* target = ComponentCast<AnimColorTarget>(c.get())) return target;
    return nullptr;
}

}  // namespace

void ClipPlayback::Start(Object& root, const AnimClip& clip, bool loop, std::int64_t frame,
                         Log& log, std::string_view who) {
    clip_ = &clip;
    // Advance divides by the length when looping, so a clip too short to loop plays as a one-shot
    // and ends on its first advance.
    loop_ = loop && clip.length > kEndEpsilon;
    finished_ = false;
    time_ = 0;
    total_ = 0;
    startFrame_ = frame;
    parts_.clear();
    for (const AnimTrack& track : clip.tracks) {
        Object* part = track.part.empty() ? &root : root.Find(track.part);
        std::string problem;
        if (!part)
            problem = "no part \"" + track.part + "\"";
        else if (track.property == AnimProperty::Color && !ColorTargetOf(*part))
            problem = "part \"" + track.part + "\" has no colour to animate";
        if (!problem.empty()) {
            // Start never clears this set, so replaying a clip does not repeat the line.
            if (reported_.insert(problem).second)
                log.Write(std::string(who) + ": " + problem + ", its track is skipped");
            part = nullptr;
        }
        // A skipped track still adds an empty entry; without it, later parts would take the wrong
        // tracks.
        parts_.emplace_back(part);
    }
    Apply();
}

int ClipPlayback::Advance(Seconds delta, std::int64_t frame) {
    // Written as a negation so that a NaN delta is refused along with zero and negative ones.
    if (!clip_ || finished_ || frame == startFrame_ || !(delta > 0)) return 0;
    total_ += delta;
    time_ += delta;
    int ends = 0;
    const Seconds length = clip_->length;
    if (loop_) {
        // One long frame can pass several ends: at length 0.5 and time 1.2, wraps is 2, the clock
        // goes back to 0.2 and 2 is returned.
        const double wraps = std::floor((time_ + kEndEpsilon) / length);
        if (wraps > 0) {
            // The epsilon can count a wrap just before the end, which would leave a tiny negative
            // time; it becomes 0.
            time_ = std::max(0.0, time_ - wraps * length);
            ends = static_cast<int>(std::min(wraps, double{std::numeric_limits<int>::max()}));
        }
    } else if (time_ + kEndEpsilon >= length) {
        time_ = length;
        finished_ = true;
        ends = 1;
    }
    Apply();
    return ends;
}

void ClipPlayback::Apply() const {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Object* part = parts_[i].Get();
        if (!part) continue;
        const AnimTrack& track = clip_->tracks[i];
        const AnimValue v = SampleTrack(track, time_);
        switch (track.property) {
            case AnimProperty::Position:
                part->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case AnimProperty::Rotation:
                part->SetLocalRotation(v[0]);
                break;
            case AnimProperty::Scale:
                part->SetLocalScale({v[0], v[1], v[2]});
                break;
            case AnimProperty::Color:
                if (AnimColorTarget* target = ColorTargetOf(*part)) {
                    const Color c{v[0], v[1], v[2], v[3]};
                    // Held poses re-apply every frame; an unchanged colour must not count as
                    // a change (the transform setters already skip equal values).
                    if (!(target->AnimColor() == c)) target->SetAnimColor(c);
                }
                break;
        }
    }
}

}  // namespace engine
