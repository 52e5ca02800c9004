/*
 * StartGame here plays nothing and only logs that the mode is not built.
 */
#include "game/minigames/music_game.h"

#include "game/minigames/mini_game_placeholder.h"

namespace lumo {

void MusicGame::StartGame() {
    LogModeNotBuilt(*this, "MusicGame");
}

}  // namespace lumo
