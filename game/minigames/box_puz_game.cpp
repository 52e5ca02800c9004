/*
 * Starting this puzzle only logs that the mode is not built.
 */
#include "game/minigames/box_puz_game.h"

#include "game/minigames/mini_game_placeholder.h"

namespace lumo {

void BoxPuzGame::StartGame() {
    LogModeNotBuilt(*this, "BoxPuzGame");
}

}  // namespace lumo
