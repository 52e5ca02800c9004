#pragma once
// Plays an object's states from an AnimSet: one state at a time, each a clip that loops or
// not; triggers switch states by name, and a state that does not loop can move on by itself
// (its "next"). It advances on the game clock in its per-frame step, so a time scale of 0
// holds it, unless it is told to run on the unscaled clock; it moves parts only through the
// object setters.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/anim_set.h"
#include "engine/anim/clip_playback.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimSet> set);
    // A copy has the same states; it starts in the entry state when enabled, not where the
    // original was.
    Animator(const Animator& other);

    // Switches to a state now, from its start (also when it is the current one): its first pose
    // shows at once and it advances from the next frame. An unknown name is logged and ignored.
    void Play(std::string_view state);
    // Plays the state the trigger leads to. An unknown trigger is logged and ignored.
    void SetTrigger(std::string_view trigger);

    // Empty before the first state plays.
    const std::string& CurrentState() const { return state_; }
    // Seconds into the current state (within its current loop).
    Seconds StateTime() const { return playback_.Time(); }
    // True once a state that does not loop (and has nowhere to go next) has reached its end.
    bool StateFinished() const { return playback_.Finished(); }
    const std::shared_ptr<const AnimSet>& Set() const { return set_; }
    // Advance on the unscaled clock, for what must finish even while the game is paused.
    bool Unscaled() const { return unscaled_; }
    void SetUnscaled(bool unscaled = true) { unscaled_ = unscaled; }

    // Starts the entry state the first time it is enabled.
    void OnEnable() override;
    void OnUpdate() override;
    // Adds "animator": {state (name or null), time}.
    void Dump(nlohmann::json& entry) const override;

  private:
    std::string Who() const;

    std::shared_ptr<const AnimSet> set_;
    std::string state_;
    ClipPlayback playback_;
    bool unscaled_ = false;
};

}  // namespace engine
