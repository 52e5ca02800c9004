#pragma once
// The settings window: sound volume, the dialogue history and the way back to the main menu.
// While it is open the game clock stands still.

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/basic/base_window.h"

namespace lumo {

class SettingUI : public BaseWindowGeneric<SettingUI> {
  public:
    engine::Ref<engine::Slider> m_sliderSound;
    engine::Ref<engine::Button> m_btnClose;
    engine::Ref<engine::Button> m_btnHistory;
    engine::Ref<engine::Button> m_btnMainUI;

    void CodeGenBindMembers() override;

  protected:
    void OnShow() override;
    void OnClose() override;

  private:
    void OnSliderSoundChange(float value);
    void OnButtonCloseClick();
    void OnButtonHistoryClick();
    void OnButtonMainUIClick();
};

}  // namespace lumo
