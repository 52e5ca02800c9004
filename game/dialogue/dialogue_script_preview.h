#pragma once
// A developer harness: plays one script straight away, without the game's flow, so a writer can
// see a scene on its own. The scene code that places it hands over how to play (the dialogue
// window's show and start) through `play`.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/dialogue/dialogue_data.h"

namespace lumo {

class DialogueTest : public engine::ComponentOf<DialogueTest> {
  public:
    // The script as a text resource name, e.g. "external/dialogues/fill_game_start".
    std::string dialogueAsset;
    DialogueData data;
    std::function<void(const DialogueData&)> play;

    // Parses the script when the object is created...
    void Awake() override;
    // ...and plays it when the object starts.
    void OnStart() override;
};

}  // namespace lumo
