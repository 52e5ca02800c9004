/*
 * Shows a board piece by switching its child parts on and off. Init picks the parts from the
 * character, then SetAsKavoBox and SetPlaced change parts that Init leaves alone or overrides.
 */
#include "game/box/box_puz_grid.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/object.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_game.h"

namespace lumo {

namespace {

// A part that is not set is skipped, so floor and box pieces can each carry only the parts they
// need.
void ShowIf(const engine::Ref<engine::Object>& part, bool shown) {
    if (engine::Object* object = part.Get()) object->SetActive(shown);
}

}  // namespace

// A character outside the known set hides all five parts switched here and leaves the tint.
void BoxPuzGrid::Init(int cellX, int cellY, char16_t character) {
    x = cellX;
    y = cellY;
    typeIndex = character;
    if (spriteRenderer) {
        BoxPuzGame* game = BoxPuzGame::I();
        spriteRenderer->SetColor(game ? game->GetColor(character) : engine::Color::White());
    }
    using C = BoxPuzClassData;
    ShowIf(emptyObject, character == C::CHAR_EMPTY);
    ShowIf(landObject,
           character == C::CHAR_LAND || character == C::CHAR_GOAL || character == C::CHAR_WALL);
    ShowIf(goalObject, character == C::CHAR_GOAL);
    ShowIf(wallObject, character == C::CHAR_WALL);
    ShowIf(boxObject, character == C::CHAR_BOX);
}

// Call this after Init: Init with the box character would show the plain box again.
void BoxPuzGrid::SetAsKavoBox() {
    ShowIf(boxObject, false);
    ShowIf(kavoBoxObject, true);
}

void BoxPuzGrid::SetPlaced(bool placed) {
    ShowIf(placedObject, placed);
}

void BoxPuzGrid::RemapRefs(const engine::RefRemap& remap) {
    remap(spriteRenderer);
    remap(goalObject);
    remap(wallObject);
    remap(boxObject);
    remap(kavoBoxObject);
    remap(emptyObject);
    remap(landObject);
    remap(placedObject);
}

void BoxPuzGrid::Dump(nlohmann::json& entry) const {
    nlohmann::json type;
    // Only codes 1 to 127 are valid UTF-8 as a single byte, which a JSON string needs; so 'g' is
    // written as "g" and code 0 as the number 0.
    if (typeIndex > 0 && typeIndex < 0x80)
        type = std::string(1, static_cast<char>(typeIndex));
    else
        type = static_cast<int>(typeIndex);
    entry["cell"] = {{"x", x}, {"y", y}, {"typeIndex", type}};
}

}  // namespace lumo
