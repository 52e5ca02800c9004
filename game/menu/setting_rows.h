#pragma once
// What the settings window offers, as data: its pages, and one row per setting (which page,
// its caption, the kind of control and what the control reads and changes). The window is
// built from these rows and binds them all the same way, so a new setting is one row here.

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace lumo {

// The window's tabs, left to right.
enum class SettingPage : unsigned char { Sound, Reading, Comfort };

struct SettingPageInfo {
    SettingPage page;
    std::string_view name;     // the page's object: "page_<name>", its tab "tab_<name>"
    std::string_view caption;  // on its tab
};

enum class SettingControl : unsigned char {
    Slider,  // a value from `min` to `max` (in whole steps when `wholeSteps`)
    Switch,  // on (1) or off (0)
    Choice,  // one of `choices`, its index as the value
};

struct SettingRow {
    SettingPage page;
    // The row's object below its page's list. Its control is "m_slider<name>", "m_toggle<name>"
    // or "m_choice<name>" inside it, and the value in words, when the row has them, "m_lbl<name>".
    std::string_view name;
    std::string_view caption;
    SettingControl control;
    // The value the control shows when the window opens, and what a change of it does (stored
    // and applied at once).
    float (*read)(engine::Engine&);
    void (*write)(engine::Engine&, float);
    float min = 0;
    float max = 1;
    bool wholeSteps = false;
    std::span<const std::string_view> choices = {};
    // The value in words beside a slider; none: the slider alone.
    std::string (*valueCaption)(float) = nullptr;
    // Drawn as a part of the row above it (the music and the effects under the volume).
    bool indented = false;
    // Whether the row is shown at all where the game runs: a setting the device cannot carry
    // out is left out rather than offered to do nothing. None: shown everywhere.
    bool (*offered)(engine::Engine&) = nullptr;
};

std::span<const SettingPageInfo> SettingPages();
std::span<const SettingRow> SettingRows();
// The row of that name; nullptr when there is none.
const SettingRow* FindSettingRow(std::string_view name);

// Object names, from the table's names.
std::string SettingPageObject(const SettingPageInfo& page);
std::string SettingTabObject(const SettingPageInfo& page);
std::string SettingControlObject(const SettingRow& row);
std::string SettingValueObject(const SettingRow& row);
// The row's object below the settings window's object ("root/bg/content/pages/...").
std::string SettingRowPath(const SettingRow& row);
// The control's path below the settings window's object ("root/bg/content/...").
std::string SettingControlPath(const SettingRow& row);
std::string SettingValuePath(const SettingRow& row);

}  // namespace lumo
