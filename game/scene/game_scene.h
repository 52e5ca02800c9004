#pragma once
// The game's one scene, built in code: everything a level designer would set by hand.

#include "game/scene/scene_options.h"

namespace engine {
class Scene;
}

namespace lumo {

void BuildGameScene(engine::Scene& scene, const SceneOptions& options = {});

}  // namespace lumo
