#pragma once
// The main menu: start the story, open the gallery, the settings or the about window, quit, and
// the chapter buttons that jump straight to a mode the player has already reached.

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/basic/base_window.h"

namespace lumo {

class MenuUI : public BaseWindowGeneric<MenuUI> {
  public:
    engine::Ref<engine::Button> m_btnStart;
    engine::Ref<engine::Button> m_btnCatalogy;
    engine::Ref<engine::Button> m_btnSetting;
    engine::Ref<engine::Button> m_btnAbout;
    engine::Ref<engine::Button> m_btnQuit;
    engine::Ref<engine::Button> m_btnFillGame;
    engine::Ref<engine::Button> m_btnBoxPuz;
    engine::Ref<engine::Button> m_btnMusicGame;
    engine::Ref<engine::Button> m_btnThanks;

    void CodeGenBindMembers() override;

  protected:
    // Which chapter buttons can be pressed is decided here, each time the menu is shown.
    void OnShow() override;

  private:
    void OnButtonStartClick();
    void OnButtonCatalogyClick();
    void OnButtonSettingClick();
    void OnButtonAboutClick();
    void OnButtonQuitClick();
    void OnButtonFillGameClick();
    void OnButtonBoxPuzClick();
    void OnButtonMusicGameClick();
    void OnButtonThanksClick();
};

}  // namespace lumo
