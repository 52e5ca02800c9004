#pragma once
// The box-pushing mode of the game scene: the BoxPuzGame object below the mode's root (which
// the director switches on and off), and what the root shows.

#include "engine/scene/scene.h"

namespace lumo {

// Call while the scene is being built.
void BuildBoxPuzGameMode(engine::Scene& scene, engine::Object* boxPuzGameRoot);

}  // namespace lumo
