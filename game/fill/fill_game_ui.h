#pragma once
// The window over the fill board: steps left, the swatch of the colour to reach, the palette of
// the colours on the board, the restart, help and settings buttons, and
// undo and redo.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/fill/color_item_widget.h"
#include "game/fill/fill_hint.h"
#include "game/menu/puzzle_window.h"

namespace lumo {

class FillGameClassData;

class FillGameUI : public PuzzleWindow<FillGameUI> {
  public:
    engine::Ref<engine::Label> m_lblRemainStep;
    engine::Ref<engine::UiImage> m_imgFinalColor;
    engine::Ref<engine::UiImage> m_imgFinalSymbol;  // the target colour's symbol, when shown
    engine::Ref<engine::Object> m_tfRoot;
    engine::Ref<engine::Object> m_itemColor;
    ItemList<ColorItemWidget> m_colorItemList;
    std::vector<int> m_colorList;
    int m_finalColorIndex = 0;

    // Palette buttons are laid out in rows of this many, this far apart (layout units); set by
    // the scene.
    int paletteColumns = 3;
    engine::Vec2 paletteSpacing{84, 84};

    // The fill game's palette.
    const std::vector<engine::Color>& colors() const;

    void CodeGenBindMembers() override;
    void OnButtonRestartClick() override;
    void OnButtonHelpClick() override;
    void OnButtonUndoClick() override;
    void OnButtonRedoClick() override;
    void OnButtonHintClick() override;
    // One button per colour on the board, in order of first appearance; the first is picked.
    void CreateColorItemFromStage(const FillGameClassData& data);
    void SelectColor(int index);
    void SetFinalColor(int colorIndex);
    // The palette and the target swatch show or hide their symbols after the setting changed.
    void RefreshSymbols();
    void SetRemainStep(int step);
    // Rings the hinted colour on the palette and says what to do, or why there is no move.
    void ShowHint(const fill::FillHint& hint);
    void HideHint();

    // Adds "palette": the colour indices of the buttons in order.
    void Dump(nlohmann::json& entry) const override;

  protected:
    void OnShow() override {}
};

}  // namespace lumo
