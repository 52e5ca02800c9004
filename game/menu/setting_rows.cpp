#include "game/menu/setting_rows.h"

#include <array>

#include "engine/engine.h"
#include "game/config/player_settings.h"
#include "game/director/ge.h"
#include "game/menu/setting_ui.h"

namespace lumo {

namespace {

using Page = SettingPage;
using Control = SettingControl;

constexpr std::array kPages{
    SettingPageInfo{Page::Sound, "sound", "声音"},
    SettingPageInfo{Page::Reading, "reading", "对话"},
    SettingPageInfo{Page::Comfort, "comfort", "辅助"},
};

float Volume(engine::Engine&) {
    GE* ge = GE::I();
    return ge ? ge->volume : 1;
}
float MusicVolume(engine::Engine&) {
    GE* ge = GE::I();
    return ge ? ge->musicVolume : 1;
}
float SfxVolume(engine::Engine&) {
    GE* ge = GE::I();
    return ge ? ge->sfxVolume : 1;
}

float TextSpeedStep(engine::Engine& e) {
    return SettingUI::StepOfTextSpeed(player_settings::TextSpeed(e.Prefs()));
}
// Stored at once; the dialogue reads it at every typing step, so the next line types at it.
void SetTextSpeedStep(engine::Engine& e, float step) {
    player_settings::SetTextSpeed(e.Prefs(), SettingUI::TextSpeedOfStep(step));
}
std::string TextSpeedStepCaption(float step) {
    return SettingUI::TextSpeedCaption(SettingUI::TextSpeedOfStep(step));
}

const std::array kRows{
    SettingRow{.page = Page::Sound,
               .name = "Sound",
               .caption = "音量",
               .control = Control::Slider,
               .read = Volume,
               .write =
                   [](engine::Engine&, float v) {
                       if (GE* ge = GE::I()) ge->SetVolume(v);
                   }},
    SettingRow{.page = Page::Sound,
               .name = "Music",
               .caption = "音乐",
               .control = Control::Slider,
               .read = MusicVolume,
               .write =
                   [](engine::Engine&, float v) {
                       if (GE* ge = GE::I()) ge->SetMusicVolume(v);
                   },
               .indented = true},
    SettingRow{.page = Page::Sound,
               .name = "Sfx",
               .caption = "音效",
               .control = Control::Slider,
               .read = SfxVolume,
               .write =
                   [](engine::Engine&, float v) {
                       if (GE* ge = GE::I()) ge->SetSfxVolume(v);
                   },
               .indented = true},
    SettingRow{.page = Page::Reading,
               .name = "TextSpeed",
               .caption = "文字速度",
               .control = Control::Slider,
               .read = TextSpeedStep,
               .write = SetTextSpeedStep,
               .min = SettingUI::kTextSpeedSlowestStep,
               .max = SettingUI::kTextSpeedInstantStep,
               .wholeSteps = true,
               .valueCaption = TextSpeedStepCaption},
};

const std::string kRoot = "root/bg/content/pages/";

}  // namespace

std::span<const SettingPageInfo> SettingPages() {
    return kPages;
}

std::span<const SettingRow> SettingRows() {
    return kRows;
}

const SettingRow* FindSettingRow(std::string_view name) {
    for (const SettingRow& row : kRows)
        if (row.name == name) return &row;
    return nullptr;
}

std::string SettingPageObject(const SettingPageInfo& page) {
    return "page_" + std::string(page.name);
}

std::string SettingTabObject(const SettingPageInfo& page) {
    return "tab_" + std::string(page.name);
}

std::string SettingControlObject(const SettingRow& row) {
    const char* kind = row.control == SettingControl::Slider   ? "m_slider"
                       : row.control == SettingControl::Switch ? "m_toggle"
                                                               : "m_choice";
    return kind + std::string(row.name);
}

std::string SettingValueObject(const SettingRow& row) {
    return "m_lbl" + std::string(row.name);
}

namespace {

std::string RowPath(const SettingRow& row) {
    for (const SettingPageInfo& page : kPages)
        if (page.page == row.page)
            return kRoot + SettingPageObject(page) + "/list/" + std::string(row.name) + "/";
    return kRoot;
}

}  // namespace

std::string SettingControlPath(const SettingRow& row) {
    return RowPath(row) + SettingControlObject(row);
}

std::string SettingValuePath(const SettingRow& row) {
    return RowPath(row) + SettingValueObject(row);
}

}  // namespace lumo
