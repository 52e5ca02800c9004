#pragma once
// The colour-fill puzzle's scene object. It holds what the director hands over at start-up; the
// puzzle itself is not built yet, so starting it only says so.

#include <string>
#include <vector>

#include "game/basic/scene_singleton.h"

namespace lumo {

class FillGame : public SceneSingleton<FillGame> {
  public:
    float bubbleDelay = 0;
    float bubbleInterval = 0;
    std::vector<std::string> dataAssets;  // level texts in play order
    int classIndex = 0;

    void StartGame();
};

}  // namespace lumo
