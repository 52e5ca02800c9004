#pragma once
// What the command line may change in the game scene: its first mode and the two debug flags
// of the director.

#include "game/director/game_state.h"

namespace lumo {

struct SceneOptions {
    GameState firstMode = GameState::Menu;
    bool cheat = false;
    bool mobileInput = false;
};

}  // namespace lumo
