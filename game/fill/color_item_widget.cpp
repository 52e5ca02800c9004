#include "game/fill/color_item_widget.h"

#include "game/fill/fill_game.h"
#include "game/fill/fill_palette.h"

namespace lumo {

void ColorItemWidget::CodeGenBindMembers() {
    // The ring is optional decoration, so its absence is not worth a log line.
    if (!transform) return;
    m_goSelected = transform->Find("m_goSelected");
    if (engine::Object* symbol = transform->Find("m_imgSymbol"))
        m_imgSymbol = symbol->GetComponent<engine::UiImage>();
    m_goHint = transform->Find("m_goHint");
}

void ColorItemWidget::OnInit() {
    if (!transform) return;
    m_imgColor = transform->GetComponent<engine::UiImage>();
    m_btnColor = transform->GetComponent<engine::Button>();
    if (m_btnColor) m_btnColor->AddListener([this] { OnClick(); });
}

void ColorItemWidget::SetColor(int index) {
    colorIndex = index;
    FillGame* game = FillGame::I();
    // Not yet picked: the palette picks one of its colours once they are all set.
    if (game) ShowFace(fill::PaletteColor(game->colors, index), false);
}

void ColorItemWidget::ShowFace(engine::Color face, bool picked) {
    if (m_imgColor) m_imgColor->SetColor(face);
    engine::UiImage* symbol = m_imgSymbol.Get();
    FillGame* game = FillGame::I();
    if (symbol && game) game->ShowSymbolOn(*symbol, colorIndex, face);
    // A swatch has no words on it, so a screen reader hears the colour's name instead.
    if (m_btnColor && game) m_btnColor->SetCaption(game->ColourCaption(colorIndex, picked));
}

void ColorItemWidget::OnClick() {
    if (_OnClick) _OnClick(colorIndex);
}

}  // namespace lumo
