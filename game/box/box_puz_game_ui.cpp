#include "game/box/box_puz_game_ui.h"

#include <string>

#include "game/box/box_puz_game.h"
#include "game/director/ge.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "game/menu/window_widgets.h"

namespace lumo {

void BoxPuzGameUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_btnRestart =
        BindButton(self, "root/buttons/m_btnRestart", [this] { OnButtonRestartClick(); });
    m_btnUndo = BindButton(self, "root/buttons/m_btnUndo", [this] { OnButtonUndoClick(); });
    m_btnRedo = BindButton(self, "root/buttons/m_btnRedo", [this] { OnButtonRedoClick(); });
    m_btnHelp = BindButton(self, "root/buttons/m_btnHelp", [this] { OnButtonHelpClick(); });
    m_btnSetting =
        BindButton(self, "root/buttons/m_btnSetting", [this] { OnButtonSettingClick(); });
    m_lblStep = BindWidget<engine::Label>(self, "root/Image/m_lblStep");
    m_lblLevel = BindWidget<engine::Label>(self, "root/Image/m_lblLevel");
    m_lblBest = BindWidget<engine::Label>(self, "root/m_lblBest");
    m_btnHint = BindButton(self, "root/buttons/m_btnHint", [this] { OnButtonHintClick(); });
    m_lblHints = BindWidget<engine::Label>(self, "root/Image/m_lblHints");
    m_lblHintNote = BindWidget<engine::Label>(self, "root/m_lblHintNote");
    m_goMobileRoot = BindWidget<engine::Object>(self, "root/m_goMobileRoot");
    m_btnUp = BindButton(self, "root/m_goMobileRoot/m_btnUp", [this] { OnButtonUpClick(); });
    m_btnDown = BindButton(self, "root/m_goMobileRoot/m_btnDown", [this] { OnButtonDownClick(); });
    m_btnLeft = BindButton(self, "root/m_goMobileRoot/m_btnLeft", [this] { OnButtonLeftClick(); });
    m_btnRight =
        BindButton(self, "root/m_goMobileRoot/m_btnRight", [this] { OnButtonRightClick(); });
}

void BoxPuzGameUI::OnShow() {
    GE* ge = GE::I();
    if (engine::Object* arrows = m_goMobileRoot.Get()) arrows->SetActive(ge && ge->mobileInput);
}

void BoxPuzGameUI::SetStep(int step) {
    if (m_lblStep) m_lblStep->SetText(std::to_string(step));
}

void BoxPuzGameUI::SetLevel(int number, int count) {
    if (m_lblLevel)
        m_lblLevel->SetText("第 " + std::to_string(number) + " 关 / " + std::to_string(count));
}

void BoxPuzGameUI::ShowBest(const std::string& caption) {
    ShowLabelText(m_lblBest.Get(), &caption);
}

void BoxPuzGameUI::HideBest() {
    ShowLabelText(m_lblBest.Get(), nullptr);
}

void BoxPuzGameUI::ShowHint(const box::BoxHint& hint) {
    const std::string note = hint.status == HintStatus::Found ? "提示：往亮框的那一格走"
                             : hint.status == HintStatus::CannotWin ? kHintCannotWinNote
                                                                    : kHintOutOfTimeNote;
    ShowLabelText(m_lblHintNote.Get(), &note);
}

void BoxPuzGameUI::HideHint() {
    ShowLabelText(m_lblHintNote.Get(), nullptr);
}

void BoxPuzGameUI::SetHintsUsed(int count) {
    if (m_lblHints) m_lblHints->SetText("提示 " + std::to_string(count));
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

void BoxPuzGameUI::OnButtonSettingClick() {
    if (SettingUI* setting = SettingUI::I()) setting->Show();
}

void BoxPuzGameUI::Move(int x, int y) {
    if (BoxPuzGame* game = BoxPuzGame::I()) game->MovePlayer(x, -y);
}

void BoxPuzGameUI::RemapRefs(const engine::RefRemap& remap) {
    remap(m_btnRestart);
    remap(m_btnUndo);
    remap(m_btnRedo);
    remap(m_btnHelp);
    remap(m_btnSetting);
    remap(m_lblStep);
    remap(m_lblLevel);
    remap(m_lblBest);
    remap(m_btnHint);
    remap(m_lblHints);
    remap(m_lblHintNote);
    remap(m_goMobileRoot);
    remap(m_btnUp);
    remap(m_btnDown);
    remap(m_btnLeft);
    remap(m_btnRight);
}

}  // namespace lumo
