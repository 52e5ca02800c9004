#pragma once
// The settings window: the master volume with the music's and the effects' under it, the text
// speed of the dialogue, the dialogue history and the way back to the main menu. While it is
// open the game clock stands still.

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/basic/base_window.h"

namespace lumo {

class SettingUI : public BaseWindowGeneric<SettingUI> {
  public:
    static constexpr float kTextSpeedSlowestStep = 2;
    static constexpr float kTextSpeedInstantStep = 11;
    // The text speed a slider step stands for, and the step that shows a stored speed.
    static float TextSpeedOfStep(float step);
    static float StepOfTextSpeed(float charactersPerSecond);
    // "20 字/秒", or "瞬间显示" for instant.
    static std::string TextSpeedCaption(float charactersPerSecond);

    engine::Ref<engine::Slider> m_sliderSound;
    engine::Ref<engine::Slider> m_sliderMusic;
    engine::Ref<engine::Slider> m_sliderSfx;
    // Whole steps of ten characters a second, from 20 up to 100; the step past 100 is instant.
    engine::Ref<engine::Slider> m_sliderTextSpeed;
    engine::Ref<engine::Label> m_lblTextSpeed;  // the speed the slider stands at, in words
    engine::Ref<engine::Button> m_btnClose;
    engine::Ref<engine::Button> m_btnHistory;
    engine::Ref<engine::Button> m_btnMainUI;

    void CodeGenBindMembers() override;

  protected:
    void OnShow() override;
    void OnClose() override;

  private:
    void OnSliderSoundChange(float value);
    void OnSliderMusicChange(float value);
    void OnSliderSfxChange(float value);
    void OnSliderTextSpeedChange(float value);
    void ShowTextSpeed(float charactersPerSecond);
    void OnButtonCloseClick();
    void OnButtonHistoryClick();
    void OnButtonMainUIClick();
};

}  // namespace lumo
