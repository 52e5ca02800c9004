#pragma once
// The box-pushing mode of the game scene: the warehouse backdrop, the BoxPuzGame object with its
// floor cell, box and player templates, and the BoxPuzGameUI window over it. The board's
// pictures are drawn here, so walls, floor, goals, boxes on and off goals and the player tell
// apart by shape as well as by colour.

#include <vector>

#include "game/box/box_puz_color_pair.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumo {

// The tints of the board characters.
std::vector<BoxPuzColorPair> BoxBoardColors();

// Builds the mode below `boxPuzGameRoot` (which the director switches on and off) and the
// BoxPuzGameUI window at the top of the scene. Call while the scene is being built; `touch` lays
// the buttons out for fingertips (the phone controls).
void BuildBoxPuzGameMode(engine::Scene& scene, engine::Object* boxPuzGameRoot, bool touch);

}  // namespace lumo
