/*
 * Ties the widgets of the box board's window to a game that is looked up afresh on each click.
 * Restart, undo, redo, hint and the arrows go to BoxPuzGame, help goes to the tutorial, and a
 * click does nothing when its target does not exist. No step, level or history is kept here: the
 * setters write what they are given straight into the widgets, and skip a widget that is not
 * bound.
 */
#include "game/box/box_puz_game_ui.h"

#include <string>

#include "game/box/box_puz_game.h"
#include "game/director/ge.h"
#include "game/menu/tutorial_ui.h"
#include "game/menu/window_widgets.h"

namespace lumo {

// The paths are looked up from this window's own object, so renaming or moving a child in the
// scene needs the same change here.
void BoxPuzGameUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    BindPuzzleParts("root/Image", "root/buttons");
    m_lblStep = BindWidget<engine::Label>(self, "root/Image/m_lblStep");
    m_lblLevel = BindWidget<engine::Label>(self, "root/Image/m_lblLevel");
    m_goMobileRoot = BindWidget<engine::Object>(self, "root/m_goMobileRoot");
    m_btnUp = BindButton(self, "root/m_goMobileRoot/m_btnUp", [this] { OnButtonUpClick(); });
    m_btnDown = BindButton(self, "root/m_goMobileRoot/m_btnDown", [this] { OnButtonDownClick(); });
    m_btnLeft = BindButton(self, "root/m_goMobileRoot/m_btnLeft", [this] { OnButtonLeftClick(); });
    m_btnRight =
        BindButton(self, "root/m_goMobileRoot/m_btnRight", [this] { OnButtonRightClick(); });
}

void BoxPuzGameUI::OnShow() {
    GE* ge = GE::I();
    // Without a director the arrows are hidden, the same as with the flag off.
    if (engine::Object* arrows = m_goMobileRoot.Get()) arrows->SetActive(ge && ge->mobileInput);
}

void BoxPuzGameUI::SetStep(int step) {
    if (m_lblStep) m_lblStep->SetText(std::to_string(step));
}

void BoxPuzGameUI::SetLevel(int number, int count) {
    if (m_lblLevel)
        m_lblLevel->SetText("第 " + std::to_string(number) + " 关 / " + std::to_string(count));
}

// Only the status reaches the note; the hinted cell is not used here.
void BoxPuzGameUI::ShowHint(const box::BoxHint& hint) {
    ShowHintNote(hint.status, "提示：往亮框的那一格走");
}

void BoxPuzGameUI::HideHint() {
    HideHintNote();
}

void BoxPuzGameUI::OnButtonHintClick() {
    if (BoxPuzGame* game = BoxPuzGame::I()) game->Hint();
}

void BoxPuzGameUI::SetUndoable(bool undoable) {
    if (m_btnUndo) m_btnUndo->SetInteractable(undoable);
}

void BoxPuzGameUI::OnButtonRestartClick() {
    if (BoxPuzGame* game = BoxPuzGame::I()) game->Retry();
}

void BoxPuzGameUI::SetRedoable(bool redoable) {
    if (m_btnRedo) m_btnRedo->SetInteractable(redoable);
}

void BoxPuzGameUI::OnButtonRedoClick() {
    if (BoxPuzGame* game = BoxPuzGame::I()) game->Redo();
}

void BoxPuzGameUI::OnButtonUndoClick() {
    if (BoxPuzGame* game = BoxPuzGame::I()) game->Undo();
}

void BoxPuzGameUI::OnButtonHelpClick() {
    if (TutorialUI* tutorial = TutorialUI::I()) tutorial->ShowBoxGame();
}

void BoxPuzGameUI::Move(int x, int y) {
    // The arrows count y upward and the board counts it downward, hence the sign change: the up
    // button's (0, 1) becomes (0, -1), the row above.
    if (BoxPuzGame* game = BoxPuzGame::I()) game->MovePlayer(x, -y);
}

void BoxPuzGameUI::RemapRefs(const engine::RefRemap& remap) {
    PuzzleWindow::RemapRefs(remap);
    remap(m_lblStep);
    remap(m_lblLevel);
    remap(m_goMobileRoot);
    remap(m_btnUp);
    remap(m_btnDown);
    remap(m_btnLeft);
    remap(m_btnRight);
}

}  // namespace lumo
