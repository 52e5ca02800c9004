#pragma once
// Binding a window's buttons and sliders to their handlers, the way every window of the menus
// does in its CodeGenBindMembers.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/basic/widget_binding.h"

namespace lumo {

// The button at `path` below `root`, its click calling `onClick`; nullptr (logged) if missing.
inline engine::Button* BindButton(engine::Object& root, std::string_view path,
                                  std::function<void()> onClick) {
    engine::Button* button = BindWidget<engine::Button>(root, path);
    if (button) button->AddListener(std::move(onClick));
    return button;
}

// The slider at `path` below `root`, every value change calling `onChange`.
inline engine::Slider* BindSlider(engine::Object& root, std::string_view path,
                                  std::function<void(float)> onChange) {
    engine::Slider* slider = BindWidget<engine::Slider>(root, path);
    if (slider) slider->SetOnValueChanged(std::move(onChange));
    return slider;
}

// A label that is only there while it has something to say: `text` shows it, nothing hides it.
inline void ShowLabelText(engine::Label* label, const std::string* text) {
    if (!label) return;
    if (text) label->SetText(*text);
    label->GetObject().SetActive(text != nullptr);
}

}  // namespace lumo
