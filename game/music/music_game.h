#pragma once
// The rhythm game's scene object. It holds what the director hands over at start-up; the game
// itself is not built yet, so starting it only says so.

#include <string>

#include "game/basic/scene_singleton.h"
#include "game/config/loaded_assets.h"

namespace lumo {

class MusicGame : public SceneSingleton<MusicGame> {
  public:
    std::string dialogueName;  // the dialogue between the two charts
    ClipRef dialogueMusic;
    std::string class1Text;  // beat charts
    std::string class2Text;
    ClipRef music1;
    ClipRef music2;

    void StartGame();
};

}  // namespace lumo
