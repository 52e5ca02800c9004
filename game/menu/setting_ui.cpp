#include "game/menu/setting_ui.h"

#include "engine/engine.h"
#include "game/dialogue/history_ui.h"
#include "game/director/ge.h"
#include "game/menu/window_widgets.h"

namespace lumo {

void SettingUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_sliderSound = BindSlider(self, "root/bg/content/m_sliderSound",
                               [this](float value) { OnSliderSoundChange(value); });
    m_btnClose = BindButton(self, "root/bg/content/m_btnClose", [this] { OnButtonCloseClick(); });
    m_btnHistory =
        BindButton(self, "root/bg/content/m_btnHistory", [this] { OnButtonHistoryClick(); });
    m_btnMainUI =
        BindButton(self, "root/bg/content/m_btnMainUI", [this] { OnButtonMainUIClick(); });
}

void SettingUI::OnShow() {
    BaseWindowGeneric::OnShow();
    if (m_sliderSound && GE::I()) m_sliderSound->SetValueWithoutNotify(GE::I()->volume);
    GetEngine().GetTime().timeScale = 0;
}

void SettingUI::OnClose() {
    BaseWindowGeneric::OnClose();
    GetEngine().GetTime().timeScale = 1;
}

void SettingUI::OnSliderSoundChange(float value) {
    if (GE* ge = GE::I()) ge->SetVolume(value);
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
