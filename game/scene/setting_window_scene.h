#pragma once
// The settings window of the game scene, built from the rows of setting_rows.h.

#include "game/scene/scene_options.h"

namespace engine {
class Scene;
}

namespace lumo {

// Under `mobileInput` every control and button is large enough for a finger.
void BuildSettingUI(engine::Scene& scene, const SceneOptions& options);

}  // namespace lumo
