#pragma once
// The director's part of the game scene: the camera, the five mode roots, the director with its
// audio sources, the wipe and the loading overlay. Each mode's builder fills its own root.

#include "game/scene/scene_options.h"

namespace engine {
class Animator;
class Object;
class Scene;
}  // namespace engine

namespace lumo {

class GE;

struct ModeRoots {
    engine::Object* menu = nullptr;
    engine::Object* fillGame = nullptr;
    engine::Object* boxPuzGame = nullptr;
    engine::Object* musicGame = nullptr;
    engine::Object* gameFinish = nullptr;
};

void BuildCamera(engine::Scene& scene);
ModeRoots BuildModeRoots(engine::Scene& scene);
// The director, with its music sources and sound template, set up as the options say.
GE* BuildDirector(engine::Scene& scene, const SceneOptions& options, const ModeRoots& roots);
// The wipe panel; hooked to the director.
void BuildWipe(engine::Scene& scene, GE& director);
// The loading overlay, up until the menu's "show" takes it away; returns its animator.
engine::Animator* BuildLoadingOverlay(engine::Scene& scene, GE& director);

}  // namespace lumo
