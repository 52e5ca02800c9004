#pragma once
// One piece of the box board drawn from a board character: a floor cell (land, goal, wall,
// empty space, or a character the level format does not know) or a box. Each visual part is a
// child shown for the characters it belongs to; a box also has the picture that shows the
// character on it, and a mark for standing on a goal, so a placed box reads without colour.

#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace lumo {

class BoxPuzGrid : public engine::ComponentOf<BoxPuzGrid> {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // tinted by the character's colour
    int x = 0;
    int y = 0;
    char16_t typeIndex = 0;
    engine::Ref<engine::Object> goalObject;
    engine::Ref<engine::Object> wallObject;
    engine::Ref<engine::Object> boxObject;
    engine::Ref<engine::Object> kavoBoxObject;
    engine::Ref<engine::Object> emptyObject;
    engine::Ref<engine::Object> landObject;
    engine::Ref<engine::Object> placedObject;  // on a box: shown while it stands on a goal

    // Takes its cell and character, tints the sprite and shows the parts of that character:
    // empty space for '0', land under '1', 'g' and 'o', the goal mark for 'g', the wall for 'o'
    // and the box for 'b'. The character picture is left as it is.
    void Init(int cellX, int cellY, char16_t character);
    // Makes this box the one that shows the character.
    void SetAsKavoBox();
    void SetPlaced(bool placed);

    void RemapRefs(const engine::RefRemap& remap) override;
    // Adds "cell": {x, y, typeIndex} (the character as a one-character string, or its code).
    void Dump(nlohmann::json& entry) const override;
};

}  // namespace lumo
