/*
 * Scales window labels from a recorded base size, not from their current one, so repeated scaling
 * does not add up. Recording must come before scaling, while labels still have their scene sizes;
 * a label without a record is left alone. Showing a window and changing the scale both go through
 * FollowTextScale.
 */
#include "game/basic/text_scale.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/basic/base_window.h"
#include "game/basic/text_fit.h"
#include "game/config/player_settings.h"

namespace lumo {

float TextScale(engine::Engine& engine) {
    return player_settings::TextScale(engine.Prefs());
}

int ScaledSize(engine::Engine& engine, int size) {
    // Halves round away from zero: 18 at 1.25 is 22.5 and gives 23.
    return static_cast<int>(std::lround(static_cast<float>(size) * TextScale(engine)));
}

void RecordSceneTextSizes(engine::Scene& scene) {
    for (BaseWindow* window : scene.FindObjectsOfType<BaseWindow>(true)) {
        std::vector<engine::Label*> labels;
        window->GetObject().GetComponentsInChildren<engine::Label>(labels, true);
        for (engine::Label* label : labels)
            if (!label->GetObject().GetComponent<ScaledText>())
                label->GetObject().AddComponent<ScaledText>(label->FontSize());
    }
}

void ScaleTexts(engine::Object& root, float scale) {
    std::vector<engine::Label*> labels;
    root.GetComponentsInChildren<engine::Label>(labels, true);
    for (engine::Label* label : labels) {
        const auto* recorded = label->GetObject().GetComponent<ScaledText>();
        if (!recorded || recorded->sceneSize <= 0) continue;
        const int size =
            static_cast<int>(std::lround(static_cast<float>(recorded->sceneSize) * scale));
        // A recorded 24 at 1.5 tries 36 down to 24. For a scale below 1 the minimum lowers the
        // floor to `size`, or the search range would be empty.
        ShrinkLabelToFit(*label, size, std::min(size, recorded->sceneSize));
    }
}

void FollowTextScale(BaseWindow& window) {
    // At 100 % nothing is touched until the player first picks another scale; otherwise every
    // showing fits the texts again, since a window may have changed them while it was hidden.
    const float scale = TextScale(window.GetEngine());
    // Going back from 1.5 to 1 still passes here once, which restores the recorded sizes.
    if (scale == 1 && window.appliedTextScale == 1) return;
    window.appliedTextScale = scale;
    if (!window.ScalesItsOwnTexts()) ScaleTexts(window.GetObject(), scale);
    window.OnTextScale(scale);
}

void FollowTextScaleEverywhere(engine::Scene& scene) {
    for (BaseWindow* window : scene.FindObjectsOfType<BaseWindow>(true)) FollowTextScale(*window);
}

}  // namespace lumo
