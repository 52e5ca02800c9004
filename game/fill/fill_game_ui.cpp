/*
 * Drives the fill window from the game's side and passes the player's input back to it. Button
 * presses go straight to the current FillGame or TutorialUI and do nothing when there is none.
 * CreateColorItemFromStage builds the palette from a level's grid and ends by selecting its first
 * colour. The selection itself lives in the game, not here: SelectColor repaints the buttons and
 * then writes it there, and RefreshSymbols reads it back to repaint.
 */
#include "game/fill/fill_game_ui.h"

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "game/fill/fill_game.h"
#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_palette.h"
#include "game/menu/tutorial_ui.h"
#include "game/menu/window_widgets.h"

namespace lumo {

namespace {
// colors() returns a reference, so the empty fallback has to outlive the call.
const std::vector<engine::Color> kNoColors;
}

// Without a game the list is empty, and fill::PaletteColor then gives opaque white for every
// index.
const std::vector<engine::Color>& FillGameUI::colors() const {
    FillGame* game = FillGame::I();
    return game ? game->colors : kNoColors;
}

void FillGameUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_lblRemainStep = BindWidget<engine::Label>(self, "root/计分板背景/m_lblRemainStep");
    m_imgFinalColor = BindWidget<engine::UiImage>(self, "root/m_imgFinalColor");
    m_imgFinalSymbol = BindWidget<engine::UiImage>(self, "root/m_imgFinalColor/m_imgSymbol");
    m_tfRoot = BindWidget<engine::Object>(self, "root/m_tfRoot");
    m_itemColor = BindWidget<engine::Object>(self, "root/m_tfRoot/m_itemColor");
    BindPuzzleParts("root/计分板背景", "root/history");
}

void FillGameUI::OnButtonRestartClick() {
    if (FillGame* game = FillGame::I()) game->Restart();
}

void FillGameUI::OnButtonUndoClick() {
    if (FillGame* game = FillGame::I()) game->Undo();
}

void FillGameUI::OnButtonRedoClick() {
    if (FillGame* game = FillGame::I()) game->Redo();
}

void FillGameUI::OnButtonHintClick() {
    if (FillGame* game = FillGame::I()) game->Hint();
}

void FillGameUI::OnButtonHelpClick() {
    if (TutorialUI* tutorial = TutorialUI::I()) tutorial->ShowFillGame();
}

void FillGameUI::CreateColorItemFromStage(const FillGameClassData& data) {
    m_colorList = fill::PaletteFromGrid(data.gridData);
    SetListItem<ColorItemWidget>(m_colorItemList, m_itemColor.Get(), m_tfRoot.Get(),
                                 static_cast<int>(m_colorList.size()),
                                 [this](ColorItemWidget& item) {
                                     item._OnClick = [this](int index) { SelectColor(index); };
                                 });
    // Keeps the division and modulo below valid when the scene sets zero or a negative count.
    const int columns = paletteColumns > 0 ? paletteColumns : 1;
    for (std::size_t k = 0; k < m_colorList.size() && k < m_colorItemList.size(); ++k) {
        ColorItemWidget& item = *m_colorItemList[k];
        item.SetColor(m_colorList[k]);
        if (engine::Object* object = item.itemObject.Get()) {
            // Named by position so a test or script can click "color_0", the first colour.
            object->SetName("color_" + std::to_string(k));
            // With 3 columns and a spacing of 84, k = 4 gives column 1, row 1 and the position
            // (84, -84); y is negated so that later rows go downward.
            const int column = static_cast<int>(k) % columns;
            const int row = static_cast<int>(k) / columns;
            if (auto* rect = object->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition(
                    {column * paletteSpacing.x, -static_cast<float>(row) * paletteSpacing.y});
        }
    }
    // An empty palette leaves the game's selected colour as it was.
    if (!m_colorList.empty()) SelectColor(m_colorList[0]);
}

// `index` is a colour index, not a position in the palette. An index that no button has darkens
// them all and is still stored in the game.
void FillGameUI::SelectColor(int index) {
    const std::vector<engine::Color>& palette = colors();
    for (std::size_t k = 0; k < m_colorList.size() && k < m_colorItemList.size(); ++k) {
        ColorItemWidget& item = *m_colorItemList[k];
        const bool picked = item.colorIndex == index;
        engine::Color c = fill::PaletteColor(palette, item.colorIndex);
        item.ShowFace(picked ? c : fill::DarkenedSwatch(c), picked);
        if (item.m_goSelected) item.m_goSelected->SetActive(picked);
    }
    if (FillGame* game = FillGame::I()) game->selectedColorIndex = index;
}

void FillGameUI::SetFinalColor(int colorIndex) {
    // Kept so that RefreshSymbols can draw the same target again.
    m_finalColorIndex = colorIndex;
    const engine::Color face = fill::PaletteColor(colors(), colorIndex);
    if (m_imgFinalColor) m_imgFinalColor->SetColor(face);
    engine::UiImage* symbol = m_imgFinalSymbol.Get();
    FillGame* game = FillGame::I();
    if (symbol && game) game->ShowSymbolOn(*symbol, colorIndex, face);
}

void FillGameUI::RefreshSymbols() {
    // Selecting the current colour again changes no choice; it only runs ShowFace on every button.
    if (FillGame* game = FillGame::I()) SelectColor(game->selectedColorIndex);
    SetFinalColor(m_finalColorIndex);
}

void FillGameUI::SetRemainStep(int step) {
    if (m_lblRemainStep) m_lblRemainStep->SetText(std::to_string(step));
}

void FillGameUI::ShowHint(const fill::FillHint& hint) {
    const bool found = hint.status == HintStatus::Found;
    // Each ring is set on or off, so one left from an earlier hint goes out, and all go out when
    // no move was found.
    for (auto& item : m_colorItemList)
        if (item && item->m_goHint)
            item->m_goHint->SetActive(found && item->colorIndex == hint.move.color);
    ShowHintNote(hint.status, "提示：选亮框颜色，点亮框格子");
}

void FillGameUI::HideHint() {
    for (auto& item : m_colorItemList)
        if (item && item->m_goHint) item->m_goHint->SetActive(false);
    HideHintNote();
}

void FillGameUI::Dump(nlohmann::json& entry) const {
    BaseWindowGeneric::Dump(entry);
    // Colour indices in button order, so entry k belongs to the button named "color_k".
    entry["palette"] = m_colorList;
}

}  // namespace lumo
