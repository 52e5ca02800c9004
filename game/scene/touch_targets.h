#pragma once
// With the phone controls on, every button and switch is at least a fingertip on its smaller
// side: 82 layout units, 44 CSS pixels on an 844 x 390 phone held sideways. Buttons smaller than
// that grow about their centre once the scene is built (templates too, so their copies follow);
// the few layouts where grown neighbours would meet make room themselves (see their builders).

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace lumo {

inline constexpr float kTouchTargetSide = 82;

// Grows the rectangle about its centre until neither side is below `side`.
void GrowAboutCentre(engine::RectTransform& rect, float side);

// Every button and toggle of the scene, shown or not.
void GrowTouchTargets(engine::Scene& scene);

}  // namespace lumo
