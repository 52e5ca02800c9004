#pragma once
// The settings window: pages of settings behind tabs (the sound, the dialogue, the comfort
// settings), each page a scrolled list of rows built from the table in setting_rows.h, and
// under them the dialogue history, the way back to the main menu and the button that closes
// the window. While it is open the game clock stands still.

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/basic/base_window.h"
#include "game/menu/setting_rows.h"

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

    // Brings the page's tab forward; the window opens on the page it was left on.
    void ShowPage(SettingPage page);
    SettingPage CurrentPage() const { return page_; }

    void CodeGenBindMembers() override;
    // Adds "state": {"page": the shown page's name}.
    void Dump(nlohmann::json& entry) const override;

  protected:
    void OnShow() override;
    void OnClose() override;

  private:
    // One row of the table with the widgets it was built into.
    struct BoundRow {
        const SettingRow* row = nullptr;
        engine::Ref<engine::Object> object;  // the whole row, hidden where it is not offered
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Toggle> toggle;
        std::vector<engine::Ref<engine::Toggle>> options;  // a choice's, in order
        engine::Ref<engine::Label> value;
    };
    struct BoundPage {
        const SettingPageInfo* info = nullptr;
        engine::Ref<engine::Object> page;
        engine::Ref<engine::Button> tab;
    };

    void BindRow(const SettingRow& row);
    void OnRowChange(BoundRow& bound, float value);
    // The controls show the stored values, without running their handlers.
    void ShowRow(BoundRow& bound, float value);
    void OnButtonCloseClick();
    void OnButtonHistoryClick();
    void OnButtonMainUIClick();

    std::vector<BoundRow> rows_;
    std::vector<BoundPage> pages_;
    SettingPage page_ = SettingPage::Sound;
};

}  // namespace lumo
