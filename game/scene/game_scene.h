#pragma once
// The game's one scene, built in code: everything a level designer would set by hand.

namespace engine {
class Scene;
}

namespace lumo {

void BuildGameScene(engine::Scene& scene);

}  // namespace lumo
