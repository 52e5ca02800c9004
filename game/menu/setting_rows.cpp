/*
 * Holds the settings as one constant table whose rows pair a control with functions that read and
 * write the setting as a float. That float is a slider's position, 0 or 1 for a switch, or the
 * index of a choice's option. The sound rows go through the GE instance, the others through
 * player_settings. The functions at the end turn a row's page and name into object names and
 * paths, so the same table entry leads to the same widgets everywhere.
 */
#include "game/menu/setting_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/engine.h"
#include "game/basic/text_scale.h"
#include "game/config/player_settings.h"
#include "game/director/ge.h"
#include "game/fill/fill_game.h"
#include "game/menu/setting_ui.h"

namespace lumo {

namespace {

using Page = SettingPage;
using Control = SettingControl;

// RowPath looks a row's page up here by its `page` value, so a page needs an entry before its rows
// get a full path.
constexpr std::array kPages{
    SettingPageInfo{Page::Sound, "sound", "声音"},
    SettingPageInfo{Page::Reading, "reading", "对话"},
    SettingPageInfo{Page::Comfort, "comfort", "辅助"},
};

float Volume(engine::Engine&) {
    GE* ge = GE::I();
    // Without a GE instance the slider stands at 1, the top of a row's default range.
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
    // The slider works in steps while the preferences hold characters a second: a stored 40 puts
    // it at step 4.
    return SettingUI::StepOfTextSpeed(player_settings::TextSpeed(e.Prefs()));
}
// Stored at once; the dialogue reads it at every typing step, so the next line types at it.
void SetTextSpeedStep(engine::Engine& e, float step) {
    player_settings::SetTextSpeed(e.Prefs(), SettingUI::TextSpeedOfStep(step));
}
std::string TextSpeedStepCaption(float step) {
    // Goes through the speed, so the words match what the step stores: step 4 becomes 40 and reads
    // "40 字/秒".
    return SettingUI::TextSpeedCaption(SettingUI::TextSpeedOfStep(step));
}

// The auto-advance wait per character, in whole milliseconds on the slider.
float AutoDelayMs(engine::Engine& e) {
    // Stored in seconds, so 0.05 shows as 50. Rounding removes the float error of the
    // multiplication, which would leave the slider slightly off a whole step.
    return std::round(player_settings::AutoDelayPerCharacter(e.Prefs()) * 1000);
}
void SetAutoDelayMs(engine::Engine& e, float ms) {
    player_settings::SetAutoDelayPerCharacter(e.Prefs(), ms / 1000);
}
std::string AutoDelayCaption(float ms) {
    // Converted to an integer first because std::to_string prints a float with six decimals.
    return "每字 " + std::to_string(static_cast<int>(std::lround(ms))) + " 毫秒";
}

// The position is the stored meaning: index 0 stops the auto mode and index 1 advances, as the
// AutoClick row's read and write expect.
constexpr std::array<std::string_view, 2> kAutoClickChoices{"停止自动", "前进一句"};
// Caption i stands for kTextScales[i], so both lists must keep the same order and length.
constexpr std::array<std::string_view, 3> kTextScaleChoices{"100%", "125%", "150%"};

float TextScaleChoice(engine::Engine& e) {
    const float scale = player_settings::TextScale(e.Prefs());
    // Compares exactly: a stored scale that equals no entry of the table shows as the first
    // option.
    for (std::size_t i = 0; i < std::size(player_settings::kTextScales); ++i)
        if (player_settings::kTextScales[i] == scale) return static_cast<float>(i);
    return 0;
}
void SetTextScaleChoice(engine::Engine& e, float choice) {
    // Rounded and clamped to 0..2 while still signed, since a negative number cast to std::size_t
    // would become a huge index. A choice of 2.6 rounds to 3 and ends as 2.
    const auto i = static_cast<std::size_t>(
        std::clamp(std::lround(choice), 0L, static_cast<long>(kTextScaleChoices.size()) - 1));
    player_settings::SetTextScale(e.Prefs(), player_settings::kTextScales[i]);
    // This call receives the scene and not the new scale, so the scale has to be stored before it.
    FollowTextScaleEverywhere(e.GetScene());
}

float Flag(bool on) {
    return on ? 1.0f : 0.0f;
}

float ColorSymbols(engine::Engine& e) {
    return Flag(player_settings::Switch(e.Prefs(), player_settings::kColorSymbolsKey));
}
// A fill board on screen under the window shows or hides its symbols at once.
void SetColorSymbols(engine::Engine& e, float on) {
    player_settings::SetSwitch(e.Prefs(), player_settings::kColorSymbolsKey, on != 0);
    // The switch is stored first, so the refresh comes after the new value is in place. With no
    // FillGame instance only the stored value changes.
    if (FillGame* fill = FillGame::I()) fill->RefreshSymbols();
}

float ReduceMotion(engine::Engine& e) {
    return Flag(player_settings::ReduceMotion(e));
}
void SetReduceMotion(engine::Engine& e, float on) {
    player_settings::SetSwitch(e.Prefs(), player_settings::kReduceMotionKey, on != 0);
}

float SpeakLines(engine::Engine& e) {
    return Flag(player_settings::Switch(e.Prefs(), player_settings::kSpeakLinesKey));
}
void SetSpeakLines(engine::Engine& e, float on) {
    player_settings::SetSwitch(e.Prefs(), player_settings::kSpeakLinesKey, on != 0);
}
// Lines are read aloud through the device's accessibility side, which only the browser build
// has; elsewhere the switch would do nothing.
bool CanSpeak(engine::Engine& e) {
    // SettingUI::OnShow asks this through the row's `offered` each time the window is shown, and
    // hides the row when it is false.
    return e.GetAccessibility() != nullptr;
}

// The window binds its rows in this order and keeps pointers to them, which stay valid because the
// array lives as long as the program. Fields left out take SettingRow's defaults, such as a range
// of 0 to 1, and the named ones must follow the order in which the struct declares them. `name`
// must be unique, because it forms the object paths and FindSettingRow returns the first match.
const std::array kRows{
    SettingRow{.page = Page::Sound,
               .name = "Sound",
               .caption = "音量",
               .control = Control::Slider,
               .read = Volume,
               .write =
                   [](engine::Engine&, float v) {
                       // A lambda without captures converts to the plain function pointer in
                       // `write`, so it can't hold a GE and looks one up at each change. Without
                       // an instance the change is dropped.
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
    SettingRow{.page = Page::Reading,
               .name = "TextScale",
               .caption = "文字大小",
               .control = Control::Choice,
               .read = TextScaleChoice,
               .write = SetTextScaleChoice,
               .choices = kTextScaleChoices},
    SettingRow{.page = Page::Reading,
               .name = "AutoDelay",
               .caption = "自动前进等待",
               .control = Control::Slider,
               .read = AutoDelayMs,
               .write = SetAutoDelayMs,
               .min = player_settings::kAutoDelayShortest * 1000,
               .max = player_settings::kAutoDelayLongest * 1000,
               .wholeSteps = true,
               .valueCaption = AutoDelayCaption},
    SettingRow{
        .page = Page::Reading,
        .name = "AutoClick",
        .caption = "自动时点击",
        .control = Control::Choice,
        .read =
            [](engine::Engine& e) {
                // 1 is the index of the option that advances in kAutoClickChoices. The write below
                // splits at 0.5, so both indexes come back as the same answer.
                return player_settings::AutoClickAdvances(e.Prefs()) ? 1.0f : 0.0f;
            },
        .write = [](engine::Engine& e,
                    float v) { player_settings::SetAutoClickAdvances(e.Prefs(), v >= 0.5f); },
        .choices = kAutoClickChoices},
    SettingRow{.page = Page::Reading,
               .name = "DimRead",
               .caption = "记录中已读变淡",
               .control = Control::Switch,
               .read =
                   [](engine::Engine& e) {
                       return player_settings::DimReadLines(e.Prefs()) ? 1.0f : 0.0f;
                   },
               .write = [](engine::Engine& e,
                           float v) { player_settings::SetDimReadLines(e.Prefs(), v >= 0.5f); }},
    SettingRow{.page = Page::Comfort,
               .name = "ColorSymbols",
               .caption = "颜色符号",
               .control = Control::Switch,
               .read = ColorSymbols,
               .write = SetColorSymbols},
    SettingRow{.page = Page::Comfort,
               .name = "ReduceMotion",
               .caption = "减少动态",
               .control = Control::Switch,
               .read = ReduceMotion,
               .write = SetReduceMotion},
    SettingRow{.page = Page::Comfort,
               .name = "SpeakLines",
               .caption = "朗读对话",
               .control = Control::Switch,
               .read = SpeakLines,
               .write = SetSpeakLines,
               .offered = CanSpeak},
    // Read at every move, so the next move already plays at once.
    SettingRow{.page = Page::Comfort,
               .name = "InstantMoves",
               .caption = "即时移动",
               .control = Control::Switch,
               .read =
                   [](engine::Engine& e) {
                       return player_settings::InstantMoves(e.Prefs()) ? 1.0f : 0.0f;
                   },
               .write = [](engine::Engine& e,
                           float v) { player_settings::SetInstantMoves(e.Prefs(), v >= 0.5f); }},
};

// Relative to the settings window's object. It ends in a slash because RowPath appends the page's
// object name directly.
const std::string kRoot = "root/bg/content/pages/";

}  // namespace

std::span<const SettingPageInfo> SettingPages() {
    return kPages;
}

std::span<const SettingRow> SettingRows() {
    return kRows;
}

const SettingRow* FindSettingRow(std::string_view name) {
    // The match is exact, including case. The pointer returned refers into kRows, so a caller may
    // keep it.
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
    // Whatever is neither a slider nor a switch is named as a choice, so a new kind of control
    // needs its own case here as well as in SettingUI::BindRow.
    const char* kind = row.control == SettingControl::Slider   ? "m_slider"
                       : row.control == SettingControl::Switch ? "m_toggle"
                                                               : "m_choice";
    return kind + std::string(row.name);
}

std::string SettingValueObject(const SettingRow& row) {
    return "m_lbl" + std::string(row.name);
}

namespace {

// The prefix of what lies inside a row, with a closing slash: Music gives
// "root/bg/content/pages/page_sound/list/Music/".
std::string RowPath(const SettingRow& row) {
    for (const SettingPageInfo& page : kPages)
        if (page.page == row.page)
            return kRoot + SettingPageObject(page) + "/list/" + std::string(row.name) + "/";
    // Reached only when the row's page has no entry in kPages.
    return kRoot;
}

}  // namespace

std::string SettingRowPath(const SettingRow& row) {
    std::string path = RowPath(row);
    // The slash is there to join a child's name; the path of the row itself ends at its name, as
    // in ".../list/Music".
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string SettingControlPath(const SettingRow& row) {
    // For Music this ends in "/list/Music/m_sliderMusic". A choice's options lie one level deeper,
    // below this path.
    return RowPath(row) + SettingControlObject(row);
}

std::string SettingValuePath(const SettingRow& row) {
    return RowPath(row) + SettingValueObject(row);
}

}  // namespace lumo
