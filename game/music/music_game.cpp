#include "game/music/music_game.h"

#include "game/basic/mode_not_built.h"

namespace lumo {

void MusicGame::StartGame() {
    LogModeNotBuilt(*this, "MusicGame");
}

}  // namespace lumo
