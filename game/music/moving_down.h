#pragma once
// Drifts its object down its own downward axis at a steady speed on the game clock: scenery
// that keeps moving while the rhythm game plays (falling petals behind the lane).

#include "engine/scene/component.h"

namespace lumo {

class MovingDown : public engine::ComponentOf<MovingDown> {
  public:
    float speed = 10;  // units per second

    void OnUpdate() override;
};

}  // namespace lumo
