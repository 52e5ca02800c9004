/*
 * Writes the player's cell into a scene dump as JSON.
 */
#include "game/box/box_puz_player.h"

#include <nlohmann/json.hpp>

namespace lumo {

void BoxPuzPlayer::Dump(nlohmann::json& entry) const {
    entry["cell"] = {{"x", x}, {"y", y}};
}

}  // namespace lumo
