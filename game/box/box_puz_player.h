#pragma once
// The player's piece on the box board: the cell it stands on.

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.h"

namespace lumo {

class BoxPuzPlayer : public engine::ComponentOf<BoxPuzPlayer> {
  public:
    int x = 0;
    int y = 0;

    void Init(int cellX, int cellY) {
        x = cellX;
        y = cellY;
    }

    // Adds "cell": {x, y}.
    void Dump(nlohmann::json& entry) const override;
};

}  // namespace lumo
