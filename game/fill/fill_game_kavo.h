#pragma once
// The character standing by the fill board: a press plays the click sound, and at most every
// quarter second it bounces, sometimes landing upside down with a cry.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace lumo {

class FillGameKavo : public engine::ComponentOf<FillGameKavo> {
  public:
    static constexpr float kCoolDown = 0.25f;  // game seconds between two accepted presses

    float chanceToYFlip = 0.5f;
    float nextAvailableClickTime = 0;
    engine::Vec3 oriScale{1, 1, 1};

    void Awake() override;
    void OnPointerPress() override;
};

}  // namespace lumo
