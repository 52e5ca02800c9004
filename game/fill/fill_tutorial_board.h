#pragma once
// The fill tutorial's little board: whenever its page is shown, its cells wear their colour's
// symbol if the player has asked for symbols, as the cells of the game's own board do, so the
// page reads the same way the board will.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_image.h"

namespace lumo {

class FillTutorialBoard : public engine::ComponentOf<FillTutorialBoard> {
  public:
    struct Cell {
        engine::Ref<engine::UiImage> symbol;
        int colorIndex = 0;
    };
    std::vector<Cell> cells;

    void OnEnable() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace lumo
