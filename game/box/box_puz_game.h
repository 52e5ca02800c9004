#pragma once
// The box-pushing puzzle's scene object. It holds what the director hands over at start-up; the
// puzzle itself is not built yet, so starting it only says so.

#include <string>
#include <vector>

#include "game/basic/scene_singleton.h"

namespace lumo {

class BoxPuzGame : public SceneSingleton<BoxPuzGame> {
  public:
    float bubbleDelay = 0;
    float bubbleInterval = 0;
    std::vector<std::string> dataAssets;  // level texts in play order

    void StartGame();
};

}  // namespace lumo
