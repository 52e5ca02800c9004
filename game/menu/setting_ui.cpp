#include "game/menu/setting_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/config/player_settings.h"
#include "game/dialogue/history_ui.h"
#include "game/director/ge.h"
#include "game/menu/window_widgets.h"

namespace lumo {

namespace {

constexpr float kStepSize = 10;  // characters a second from one slider step to the next

}  // namespace

float SettingUI::TextSpeedOfStep(float step) {
    if (step >= kTextSpeedInstantStep) return player_settings::kTextSpeedInstant;
    return std::max(step, kTextSpeedSlowestStep) * kStepSize;
}

float SettingUI::StepOfTextSpeed(float charactersPerSecond) {
    if (charactersPerSecond == player_settings::kTextSpeedInstant) return kTextSpeedInstantStep;
    return std::clamp(std::round(charactersPerSecond / kStepSize), kTextSpeedSlowestStep,
                      kTextSpeedInstantStep - 1);
}

std::string SettingUI::TextSpeedCaption(float charactersPerSecond) {
    if (charactersPerSecond == player_settings::kTextSpeedInstant) return "瞬间显示";
    return std::to_string(static_cast<int>(std::lround(charactersPerSecond))) + " 字/秒";
}

void SettingUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_sliderSound = BindSlider(self, "root/bg/content/m_sliderSound",
                               [this](float value) { OnSliderSoundChange(value); });
    m_sliderMusic = BindSlider(self, "root/bg/content/m_sliderMusic",
                               [this](float value) { OnSliderMusicChange(value); });
    m_sliderSfx = BindSlider(self, "root/bg/content/m_sliderSfx",
                             [this](float value) { OnSliderSfxChange(value); });
    m_sliderTextSpeed = BindSlider(self, "root/bg/content/m_sliderTextSpeed",
                                   [this](float value) { OnSliderTextSpeedChange(value); });
    m_lblTextSpeed = BindWidget<engine::Label>(self, "root/bg/content/m_lblTextSpeed");
    m_btnClose = BindButton(self, "root/bg/content/m_btnClose", [this] { OnButtonCloseClick(); });
    m_btnHistory =
        BindButton(self, "root/bg/content/m_btnHistory", [this] { OnButtonHistoryClick(); });
    m_btnMainUI =
        BindButton(self, "root/bg/content/m_btnMainUI", [this] { OnButtonMainUIClick(); });
}

void SettingUI::OnShow() {
    BaseWindowGeneric::OnShow();
    if (GE* ge = GE::I()) {
        if (m_sliderSound) m_sliderSound->SetValueWithoutNotify(ge->volume);
        if (m_sliderMusic) m_sliderMusic->SetValueWithoutNotify(ge->musicVolume);
        if (m_sliderSfx) m_sliderSfx->SetValueWithoutNotify(ge->sfxVolume);
    }
    const float speed = player_settings::TextSpeed(GetEngine().Prefs());
    if (m_sliderTextSpeed) m_sliderTextSpeed->SetValueWithoutNotify(StepOfTextSpeed(speed));
    ShowTextSpeed(speed);
    GetEngine().GetTime().timeScale = 0;
}

void SettingUI::OnClose() {
    BaseWindowGeneric::OnClose();
    GetEngine().GetTime().timeScale = 1;
}

void SettingUI::OnSliderSoundChange(float value) {
    if (GE* ge = GE::I()) ge->SetVolume(value);
}

void SettingUI::OnSliderMusicChange(float value) {
    if (GE* ge = GE::I()) ge->SetMusicVolume(value);
}

void SettingUI::OnSliderSfxChange(float value) {
    if (GE* ge = GE::I()) ge->SetSfxVolume(value);
}

// Stored at once; the dialogue reads it at every typing step, so the next line types at it.
void SettingUI::OnSliderTextSpeedChange(float value) {
    const float speed = TextSpeedOfStep(value);
    player_settings::SetTextSpeed(GetEngine().Prefs(), speed);
    ShowTextSpeed(speed);
}

void SettingUI::ShowTextSpeed(float charactersPerSecond) {
    if (m_lblTextSpeed) m_lblTextSpeed->SetText(TextSpeedCaption(charactersPerSecond));
}

void SettingUI::OnButtonCloseClick() {
    Close();
}

void SettingUI::OnButtonHistoryClick() {
    if (HistoryUI* history = HistoryUI::I()) history->Show();
}

// The whole game restarts from its boot; this run's settings and unlocks stay in memory.
void SettingUI::OnButtonMainUIClick() {
    GetEngine().GetTime().timeScale = 1;
    GetEngine().ReloadScene();
}

}  // namespace lumo
