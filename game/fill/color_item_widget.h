#pragma once
// One button of the fill game's palette: an image tinted with its colour, a click that reports
// the colour index, and a ring that marks the picked colour by shape as well as by brightness.

#include <functional>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/basic/list_items.h"

namespace lumo {

class ColorItemWidget : public UIItemWidgetOf<ColorItemWidget> {
  public:
    int colorIndex = 0;
    engine::Ref<engine::UiImage> m_imgColor;
    engine::Ref<engine::Button> m_btnColor;
    engine::Ref<engine::Object> m_goSelected;  // optional ring shown on the picked colour
    engine::Ref<engine::UiImage> m_imgSymbol;  // optional symbol of the colour
    engine::Ref<engine::Object> m_goHint;      // optional ring shown on a hinted colour
    std::function<void(int)> _OnClick;

    // Stores the index and tints the image with that palette colour (white when the palette
    // has no such colour).
    void SetColor(int index);
    // Shows the button's colour as `face` (picked or darkened), with its symbol over it when the
    // player asked for symbols, and captions the button with the colour's name and, when
    // `picked`, that it is the colour picked.
    void ShowFace(engine::Color face, bool picked);
    void OnClick();

  protected:
    void CodeGenBindMembers() override;
    void OnInit() override;
};

}  // namespace lumo
