#pragma once
// How the settings window's own controls look in each state, shared by the scene that builds
// them and the window that changes them: a switch or a choice's option is lit (accent, dark
// caption) while on, a tab while its page is shown.

#include <string>

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace lumo {

// The object of a choice's option `index` below its control: "option0", "option1", ...
std::string SettingChoiceOptionObject(int index);

// The caption (child "label") of a switch, or of a choice's option, in the colour that reads on
// its state; a switch also says "开" or "关".
void ShowSwitchLook(engine::Toggle& toggle, bool saysOnOff = false);
void ShowTabLook(engine::Button& tab, bool selected);

}  // namespace lumo
