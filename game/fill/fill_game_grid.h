#pragma once
// One cell of the fill board: its index and current colour, the coloured face shown for a
// playable cell and the hole picture shown for a cell that is not part of the board. The cell
// object also carries the collider that the board's click test finds.

#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace lumo {

class FillGameGrid : public engine::ComponentOf<FillGameGrid> {
  public:
    engine::Ref<engine::SpriteRenderer> vaildSprite;    // the coloured face
    engine::Ref<engine::SpriteRenderer> invalidSprite;  // the hole picture
    engine::Ref<engine::SpriteRenderer> symbolSprite;   // the colour's symbol, when shown
    int index = 0;
    int typeIndex = 0;
    bool interactable = false;

    // Takes its place and colour on the board; a colour index of 0 makes it a hole.
    void Init(int cellIndex, int colorIndex);
    // Shows the symbol of colour `colorIndex` over the face, or none when the player has not
    // asked for symbols or the cell is a hole.
    void ShowSymbol(int colorIndex);

    void RemapRefs(const engine::RefRemap& remap) override;
    // Adds "cell": {index, typeIndex}.
    void Dump(nlohmann::json& entry) const override;
};

}  // namespace lumo
