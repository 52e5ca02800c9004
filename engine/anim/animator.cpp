/*
 * Runs one ClipPlayback through the states of a shared AnimSet. Play is the single way into a
 * state: the entry, the triggers and a finished state's `next` all go through it. The set must
 * stay alive while a clip plays, because the playback only points at the clip; set_ holds it.
 */
#include "engine/anim/animator.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace engine {

Animator::Animator(std::shared_ptr<const AnimSet> set) : set_(std::move(set)) {}

// The state name and the playback are left at their defaults, so OnEnable finds no state and plays
// the entry.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), set_(other.set_), unscaled_(other.unscaled_) {}

std::string Animator::Who() const {
    return "animator " + GetObject().Path();
}

void Animator::Play(std::string_view state) {
    const AnimStateData* data = set_ ? set_->FindState(state) : nullptr;
    if (!data) {
        GetEngine().GetLog().Write(Who() + ": no state \"" + std::string(state) + "\"");
        return;
    }
    Engine& engine = GetEngine();
    // Builds a new string before state_ changes, so a caller may pass CurrentState() to restart.
    state_ = std::string(state);
    // The set is validated at load: every state names an existing clip.
    playback_.Start(GetObject(), *set_->FindClip(data->clip), data->loop,
                    engine.GetTime().frameCount, engine.GetLog(), Who());
}

void Animator::SetTrigger(std::string_view trigger) {
    if (set_)
        if (auto it = set_->triggers.find(trigger); it != set_->triggers.end()) {
            Play(it->second);
            return;
        }
    GetEngine().GetLog().Write(Who() + ": no trigger \"" + std::string(trigger) + "\"");
}

void Animator::OnEnable() {
    // A state played before the first enable is kept, and enabling again does not restart.
    if (state_.empty() && set_ && !set_->entry.empty()) Play(set_->entry);
}

void Animator::OnUpdate() {
    if (!playback_.Playing()) return;
    const Time& time = GetEngine().GetTime();
    playback_.Advance(unscaled_ ? time.unscaledDeltaTime : time.deltaTime, time.frameCount);
    if (!playback_.Finished()) return;
    const AnimStateData* data = set_->FindState(state_);
    // The new state starts at 0 in this same frame; time left over from the old one is dropped.
    if (data && !data->next.empty()) Play(data->next);
}

void Animator::Dump(nlohmann::json& entry) const {
    nlohmann::json out;
    out["state"] = state_.empty() ? nlohmann::json(nullptr) : nlohmann::json(state_);
    out["time"] = playback_.Time();
    entry["animator"] = std::move(out);
}

}  // namespace engine
