#pragma once
// The mini-games as data: one row per mode says everything the director does with it. Adding a
// mode is one row here, one folder under game/ for its objects, and one scene builder beside
// game/scene/fill_game_scene.cpp that puts them under the mode's root.

#include <span>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "game/basic/yield_operation_handle.h"
#include "game/director/game_state.h"

namespace engine {
class Object;
}

namespace lumo {

class GE;
class TutorialUI;

struct ModeRow {
    GameState state;
    // The chapter word stored when the mode starts; it unlocks the menu's chapter button.
    std::string_view unlockWord;
    // The settings' dialogue names, read when the mode starts and ends (loading fills them in).
    const std::string* startDialogue;
    const std::string* endDialogue;
    // The page of the how-to-play window shown after the start dialogue.
    YieldHandle (TutorialUI::*tutorialPage)();
    // The director's field holding the root that shows the mode.
    engine::Ref<engine::Object> GE::*root;
    // Copies the mode's settings into its game object, once, after the start-up loading.
    void (*handOverSettings)();
    // Starts the mode's game object once its root is shown.
    void (*startGame)();
    // Where the story goes when the mode's end dialogue is over.
    GameState next;
};

// Fill game, box puzzle, rhythm game, in story order.
std::span<const ModeRow> ModeTable();
// The row of a mini-game, or null for the menu and the ending.
const ModeRow* FindMode(GameState state);

}  // namespace lumo
