#pragma once
// The menu, about and confirmation windows of the game scene.

namespace engine {
class Animator;
class Object;
class Scene;
}  // namespace engine

namespace lumo {

// The main menu, seen while `menuRoot` is active. Returns the animator whose "show" state
// brings the menu in. `touch` lays the buttons out for fingertips (the phone controls).
engine::Animator* BuildMenuUI(engine::Scene& scene, engine::Object* menuRoot, bool touch);
void BuildAboutUI(engine::Scene& scene);
void BuildConfirmUI(engine::Scene& scene);

}  // namespace lumo
