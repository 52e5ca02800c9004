#include "game/music/moving_down.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/scene/object.h"

namespace lumo {

void MovingDown::OnUpdate() {
    engine::Object& self = GetObject();
    const float step = speed * static_cast<float>(GetEngine().GetTime().deltaTime);
    // The object's own down: its world rotation (degrees, counter-clockwise) turns (0, -1).
    const float radians = self.Rotation() * std::numbers::pi_v<float> / 180;
    const engine::Vec3 down{std::sin(radians), -std::cos(radians), 0};
    self.SetPosition(self.Position() + down * step);
}

}  // namespace lumo
