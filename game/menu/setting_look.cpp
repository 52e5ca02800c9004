/*
 * Derives the caption and fill colours of switches, choice options and tabs from their state, and
 * names a choice's option objects. Nothing is remembered between calls, so a caller repeats the
 * call after each change of state.
 */
#include "game/menu/setting_look.h"

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/scene/palette.h"

namespace lumo {

std::string SettingChoiceOptionObject(int index) {
    return "option" + std::to_string(index);
}

void ShowSwitchLook(engine::Toggle& toggle, bool saysOnOff) {
    engine::Object* caption = toggle.GetObject().Find("label");
    auto* label = caption ? caption->GetComponent<engine::Label>() : nullptr;
    // A toggle with no "label" child, or whose child carries no Label, keeps its look.
    if (!label) return;
    label->SetColor(toggle.IsOn() ? palette::kTextDark : palette::kText);
    if (saysOnOff) label->SetText(toggle.IsOn() ? "开" : "关");
}

void ShowTabLook(engine::Button& tab, bool selected) {
    if (auto* fill = tab.GetObject().GetComponent<engine::UiImage>())
        fill->SetColor(selected ? palette::kAccent : palette::kButton);
    engine::Object* caption = tab.GetObject().Find("label");
    if (auto* label = caption ? caption->GetComponent<engine::Label>() : nullptr)
        label->SetColor(selected ? palette::kTextDark : palette::kText);
}

}  // namespace lumo
