#pragma once
// The screen a mode's root shows until the mode is built: its title, a word that the chapter is
// still being made, and a way back to the menu (the rhythm mode takes no Escape).

#include <string>

#include "engine/scene/scene.h"

namespace lumo {

void BuildModePlaceholder(engine::Scene& scene, engine::Object* root, const std::string& title);

}  // namespace lumo
