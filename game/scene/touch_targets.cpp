#include "game/scene/touch_targets.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace lumo {

void GrowAboutCentre(engine::RectTransform& rect, float side) {
    using Axis = engine::RectTransform::Axis;
    const engine::Vec2 size = rect.Size();
    const engine::Vec2 pivot = rect.Pivot();
    engine::Vec2 position = rect.AnchoredPosition();
    // The pivot stays where it is as the size changes; moving it by the growth's share on its
    // side of the centre keeps the centre still.
    if (size.x < side) {
        rect.SetSizeWithCurrentAnchors(Axis::Horizontal, side);
        position.x += (side - size.x) * (pivot.x - 0.5f);
    }
    if (size.y < side) {
        rect.SetSizeWithCurrentAnchors(Axis::Vertical, side);
        position.y += (side - size.y) * (pivot.y - 0.5f);
    }
    rect.SetAnchoredPosition(position);
}

void GrowTouchTargets(engine::Scene& scene) {
    auto grow = [](engine::Component* widget) {
        if (auto* rect = widget->GetObject().GetComponent<engine::RectTransform>())
            GrowAboutCentre(*rect, kTouchTargetSide);
    };
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>(true)) grow(button);
    for (engine::Toggle* toggle : scene.FindObjectsOfType<engine::Toggle>(true)) grow(toggle);
}

}  // namespace lumo
