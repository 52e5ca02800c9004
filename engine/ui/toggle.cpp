/*
 * Holds an on/off value and mirrors it in whether the mark graphic is enabled. SetIsOn leaves the
 * change to the silent setter and calls the handler last, so the handler already finds the new
 * value and mark in place.
 */
#include "engine/ui/toggle.h"

#include <nlohmann/json.hpp>

#include "engine/render/visual_change.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The handler stays with the source; a copy needs its own.
Toggle::Toggle(const Toggle& other)
    : ComponentOf<Toggle, Selectable>(other), isOn_(other.isOn_), mark_(other.mark_) {}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    if (onValueChanged_) onValueChanged_(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    MarkVisualChange(*this);
    ShowMark();
}

Graphic* Toggle::Mark() const {
    return mark_.Get();
}

void Toggle::SetMark(Graphic* mark) {
    mark_ = mark;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = mark_.Get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // Checked at the click because the widget may have been disabled since the press began.
    if (CanAct()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The constructors set the value without touching the mark, so it is brought into line here.
    ShowMark();
}

void Toggle::RemapRefs(const RefRemap& remap) {
    Selectable::RemapRefs(remap);
    remap(mark_);
}

std::optional<Vec2> Toggle::ClickPoint() const {
    return SpaceOf(GetObject()).LayoutRect().Center();
}

void Toggle::Dump(nlohmann::json& entry) const {
    Selectable::Dump(entry);
    entry["value"] = isOn_;
}

}  // namespace engine
