#pragma once
// One travelling beat of the rhythm game. The game moves it and judges it; the beat only knows
// how to end: a hit bursts it (it grows and fades), a miss or a cleared chart fades it. Either
// way it destroys itself when its animation is over, and only the first ending plays.

#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace lumo {

class BeatEntity : public engine::ComponentOf<BeatEntity> {
  public:
    static constexpr float kEndSeconds = 0.5f;  // both endings
    static constexpr float kBurstScale = 1.5f;  // a hit beat grows to this many times its size

    float arriveTimestamp = 0;  // when it is due at the final point, on the chart's clock
    bool isArrived = false;     // inside the trigger box this frame (written by the game)
    bool isRemoved = false;     // its ending has started
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the picture both endings fade

    // The hit: grows to 1.5 times its scale while it fades out, then is destroyed.
    void Activate();
    // The miss (or the chart ending under it): fades out, then is destroyed.
    void Deactivate();

    void RemapRefs(const engine::RefRemap& remap) override;
    // Adds "beat": {arriveTimestamp, isArrived, isRemoved}.
    void Dump(nlohmann::json& entry) const override;
};

}  // namespace lumo
