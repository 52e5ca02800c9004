#pragma once
// The game's one scene, built in code: everything a level designer would set by hand.

#include <functional>

#include "game/scene/scene_options.h"

namespace engine {
class Scene;
}

namespace lumo {

void BuildGameScene(engine::Scene& scene, const SceneOptions& options = {});

// What the engine builds the scene with, at start and at every reload. Only the first build
// enters `options.firstMode`; every rebuild after it (the ending's, or the settings window's way
// back to the menu) starts in the menu, as a run begun in the menu does, so a chosen first mode
// is where a run begins and not where every reload returns to.
std::function<void(engine::Scene&)> GameSceneFactory(SceneOptions options);

}  // namespace lumo
