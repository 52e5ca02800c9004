/*
 * Shows one of three tutorial pages and returns a handle on which the caller can wait until the
 * window closes. ShowPage resets that shared handle before opening the window, and OnClose marks
 * it done.
 */
#include "game/menu/tutorial_ui.h"

#include "game/menu/window_widgets.h"

namespace lumo {

void TutorialUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_lblContent = BindWidget<engine::Label>(self, "root/bg/m_lblContent");
    m_btnClose = BindButton(self, "root/bg/m_btnClose", [this] { OnButtonCloseClick(); });
    m_itemFillGame = BindWidget<engine::Object>(self, "root/bg/m_itemFillGame");
    m_itemBoxGame = BindWidget<engine::Object>(self, "root/bg/m_itemBoxGame");
    m_itemMusicGame = BindWidget<engine::Object>(self, "root/bg/m_itemMusicGame");
}

void TutorialUI::OnInit() {
    BaseWindowGeneric::OnInit();
    // Created once, so callers of different pages share it. The checks before its other uses cover
    // the time before this runs.
    handle = std::make_shared<YieldOperationHandle>();
}

void TutorialUI::OnClose() {
    BaseWindowGeneric::OnClose();
    if (handle) handle->SetDone();
}

void TutorialUI::OnButtonCloseClick() {
    Close();
}

void TutorialUI::HideAll() {
    for (const auto* page : {&m_itemFillGame, &m_itemBoxGame, &m_itemMusicGame})
        if (*page) (*page)->SetActive(false);
    // An earlier close left the handle done; without the reset a new wait would end at once.
    if (handle) handle->Reset();
}

// Shown again while shown, it switches the page; whoever waits keeps waiting on the same handle.
YieldHandle TutorialUI::ShowPage(const engine::Ref<engine::Object>& page) {
    HideAll();
    if (page) page->SetActive(true);
    Show();
    return handle;
}

YieldHandle TutorialUI::ShowFillGame() {
    return ShowPage(m_itemFillGame);
}
YieldHandle TutorialUI::ShowBoxGame() {
    return ShowPage(m_itemBoxGame);
}
YieldHandle TutorialUI::ShowMusicGame() {
    return ShowPage(m_itemMusicGame);
}

}  // namespace lumo
