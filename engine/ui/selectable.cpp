/*
 * Reduces the interactable, pressed and hovered flags to one state and tints the target graphic
 * with that state's colour. The pointer callbacks and setters change their data first and then
 * call ApplyTint, which works the state out afresh, so a new setter must keep that order. Entering
 * with the pointer also announces the caption when an accessibility service is present.
 */
#include "engine/ui/selectable.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/render/visual_change.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace engine {

// Hover and press are left out, so a copy made while the source is held down does not start out
// pressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(other),
      interactable_(other.interactable_),
      colors_(other.colors_),
      target_(other.target_),
      caption_(other.caption_) {}

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // A press does not survive being switched off, otherwise switching back on would show Pressed.
    // Hover is kept, so a widget still under the pointer returns to Highlighted.
    if (!on) pressed_ = false;
    MarkVisualChange(*this);
    ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return Registry() ? GetObject().GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Must run before target_ changes, because TargetGraphic() reads it. The old graphic gets
    // white back since later tints no longer reach it. Passing null falls back to the object's own
    // graphic.
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::White());
    target_ = graphic;
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTint();
}

// The order of the tests is the priority: disabled hides a press, and a press hides hovering.
Selectable::State Selectable::CurrentState() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal:
            g->SetTint(colors_.normal);
            break;
        case State::Highlighted:
            g->SetTint(colors_.highlighted);
            break;
        case State::Pressed:
            g->SetTint(colors_.pressed);
            break;
        case State::Disabled:
            g->SetTint(colors_.disabled);
            break;
    }
}

void Selectable::OnPointerEnter() {
    hovered_ = true;
    ApplyTint();
    AnnounceCaption();
}

// A screen reader hears the widget the pointer or finger is on by its caption, the way it would
// hear a focused button of a page.
void Selectable::AnnounceCaption() {
    platform::Accessibility* access = GetEngine().GetAccessibility();
    if (!access) return;
    if (const std::string caption = Caption(); !caption.empty()) access->Announce(caption);
}

std::string Selectable::Caption() const {
    if (!caption_.empty()) return caption_;
    if (const Label* label = GetObject().GetComponentInChildren<Label>()) return label->Text();
    return {};
}

void Selectable::OnPointerExit() {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!CanAct()) return;
    pressed_ = true;
    ApplyTint();
}

// Unlike the press, the release is not guarded by CanAct, so it clears the flag even if the widget
// was switched off in between.
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

// Both flags are dropped so that enabling the widget again does not bring back an old highlight or
// press.
void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
    ApplyTint();
}

void Selectable::RemapRefs(const RefRemap& remap) {
    remap(target_);
}

void Selectable::Dump(nlohmann::json& entry) const {
    entry["interactable"] = interactable_;
}

}  // namespace engine
