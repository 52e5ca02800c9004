#pragma once
// The three story windows of the game scene: the dialogue player, the bubble column and the
// dialogue history. Each builds its top-level window object (named after its class) with its
// canvas and every widget its window binds.

#include "game/scene/scene_options.h"

namespace engine {
class Scene;
}

namespace lumo {

// Under `mobileInput` the panel's buttons are large enough for a finger.
void BuildDialogueUI(engine::Scene& scene, const SceneOptions& options);
void BuildBubbleUI(engine::Scene& scene);
void BuildHistoryUI(engine::Scene& scene);

}  // namespace lumo
