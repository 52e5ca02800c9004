#pragma once
// The rhythm mode of the game scene: the MusicGame object below the mode's root (which the
// director switches on and off), and what the root shows.

#include "engine/scene/scene.h"

namespace lumo {

// Call while the scene is being built.
void BuildMusicGameMode(engine::Scene& scene, engine::Object* musicGameRoot);

}  // namespace lumo
