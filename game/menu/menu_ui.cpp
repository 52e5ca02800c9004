/*
 * Connects the menu's buttons to other windows, to GE's scene starts and to quitting the engine.
 * Handlers look up their window or GE at the time of the click and do nothing when it is absent,
 * so the menu can be bound before those exist. Showing the menu also refreshes which chapter
 * buttons can be pressed.
 */
#include "game/menu/menu_ui.h"

#include "engine/engine.h"
#include "game/config/unlock_records.h"
#include "game/director/ge.h"
#include "game/menu/about_ui.h"
#include "game/menu/catalogy_ui.h"
#include "game/menu/setting_ui.h"
#include "game/menu/window_widgets.h"

namespace lumo {

// The buttons under root/cheat are the ones OnShow locks and unlocks; those under root/menus keep
// whatever state they have.
void MenuUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_btnStart = BindButton(self, "root/menus/m_btnStart", [this] { OnButtonStartClick(); });
    m_btnCatalogy =
        BindButton(self, "root/menus/m_btnCatalogy", [this] { OnButtonCatalogyClick(); });
    m_btnSetting = BindButton(self, "root/menus/m_btnSetting", [this] { OnButtonSettingClick(); });
    m_btnAbout = BindButton(self, "root/menus/m_btnAbout", [this] { OnButtonAboutClick(); });
    m_btnQuit = BindButton(self, "root/menus/m_btnQuit", [this] { OnButtonQuitClick(); });
    m_btnFillGame =
        BindButton(self, "root/cheat/m_btnFillGame", [this] { OnButtonFillGameClick(); });
    m_btnBoxPuz = BindButton(self, "root/cheat/m_btnBoxPuz", [this] { OnButtonBoxPuzClick(); });
    m_btnMusicGame =
        BindButton(self, "root/cheat/m_btnMusicGame", [this] { OnButtonMusicGameClick(); });
    m_btnThanks = BindButton(self, "root/cheat/m_btnThanks", [this] { OnButtonThanksClick(); });
}

void MenuUI::OnShow() {
    BaseWindowGeneric::OnShow();
    // Cheat mode counts as off while there is no GE instance.
    const bool cheat = GE::I() && GE::I()->cheatMode;
    // Sets the state both ways, so a button enabled on an earlier show is disabled again if its
    // key no longer counts as unlocked. A button that was not bound is skipped.
    auto enable = [cheat](const engine::Ref<engine::Button>& button, std::string_view key) {
        if (button) button->SetInteractable(SaveConfig::IsUnlocked(key, cheat));
    };
    enable(m_btnFillGame, "fill_game");
    enable(m_btnBoxPuz, "box_puz");
    enable(m_btnMusicGame, "music_game");
    enable(m_btnThanks, "thanks");
}

// Uses StartFillGame, whereas the fill game's chapter button goes through StartScene like the
// other chapter buttons.
void MenuUI::OnButtonStartClick() {
    if (GE* ge = GE::I()) ge->StartFillGame();
}

void MenuUI::OnButtonCatalogyClick() {
    if (CatalogyUI* gallery = CatalogyUI::I()) gallery->Show();
}

void MenuUI::OnButtonSettingClick() {
    if (SettingUI* settings = SettingUI::I()) settings->Show();
}

void MenuUI::OnButtonAboutClick() {
    if (AboutUI* about = AboutUI::I()) about->Show();
}

void MenuUI::OnButtonQuitClick() {
    GetEngine().Quit();
}

void MenuUI::OnButtonFillGameClick() {
    if (GE* ge = GE::I()) ge->StartScene(GameState::FillGame);
}

void MenuUI::OnButtonBoxPuzClick() {
    if (GE* ge = GE::I()) ge->StartScene(GameState::BoxPuz);
}

void MenuUI::OnButtonMusicGameClick() {
    if (GE* ge = GE::I()) ge->StartScene(GameState::Music);
}

// Opens the GameFinish state, gated in OnShow by the "thanks" key.
void MenuUI::OnButtonThanksClick() {
    if (GE* ge = GE::I()) ge->StartScene(GameState::GameFinish);
}

}  // namespace lumo
