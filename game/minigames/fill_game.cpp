/*
 * Starting the colour-fill puzzle only writes a not-built message to the log.
 */
#include "game/minigames/fill_game.h"

#include "game/minigames/mini_game_placeholder.h"

namespace lumo {

void FillGame::StartGame() {
    LogModeNotBuilt(*this, "FillGame");
}

}  // namespace lumo
