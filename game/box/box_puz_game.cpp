#include "game/box/box_puz_game.h"

#include "game/basic/mode_not_built.h"

namespace lumo {

void BoxPuzGame::StartGame() {
    LogModeNotBuilt(*this, "BoxPuzGame");
}

}  // namespace lumo
