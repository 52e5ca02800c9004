/*
 * Keeps a value within a range and shows it by moving the anchors of the fill and handle. Pointer
 * input runs from a layout x to a fraction of the track, then to a value through SetValue, which
 * calls the handler if the stored value changed. SetRange and SetWholeNumbers may also change the
 * value, but they use the silent setter and do not call it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/visual_change.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The change handler is not copied, so a copy notifies nobody until it is given its own.
Slider::Slider(const Slider& other)
    : ComponentOf<Slider, Selectable>(other),
      min_(other.min_),
      max_(other.max_),
      value_(other.value_),
      wholeNumbers_(other.wholeNumbers_),
      fill_(other.fill_),
      handle_(other.handle_) {}

float Slider::Clamped(float value) const {
    // The ends may be given in reverse, and std::clamp needs them in order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    value = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValueWithoutNotify(value_);
    // Needed even when the value stays the same, because the setter then returns early while the
    // fraction changes: 5 is half of 0 to 10 but a quarter of 0 to 20.
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float before = value_;
    SetValueWithoutNotify(value);
    // Compares the stored values after clamping and rounding, so dragging on past an end does not
    // call the handler again.
    if (value_ != before && onValueChanged_) onValueChanged_(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value = Clamped(value);
    if (value == value_) return;
    value_ = value;
    MarkVisualChange(*this);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(min_, max_, std::clamp(t, 0.0f, 1.0f)));
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValueWithoutNotify(value_);
}

RectTransform* Slider::FillRect() const {
    return fill_.Get();
}

RectTransform* Slider::HandleRect() const {
    return handle_.Get();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // The constructor stores its value unclamped, so Slider(0, 1, 5) would give a fraction of 5
    // here without the clamp.
    float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = fill_.Get()) {
        // Only the horizontal anchors move; the vertical ones and the size delta stay as the
        // layout set them.
        fill->SetAnchors({0, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
    }
}

Rect Slider::TrackRect() const {
    // Measures the fill's parent because the fill itself changes width with the value.
    if (RectTransform* fill = fill_.Get())
        if (Object* area = fill->GetObject().Parent()) return SpaceOf(*area).LayoutRect();
    return SpaceOf(GetObject()).LayoutRect();
}

void Slider::SetFromPointer(Vec2 p) {
    Rect track = TrackRect();
    if (track.w <= 0) return;
    // On a track starting at 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 in a
    // range of 0 to 10, or 3 with whole numbers. Points beyond the track are clamped to its ends.
    SetNormalizedValue((p.x - track.x) / track.w);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (CanAct()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (CanAct()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::RemapRefs(const RefRemap& remap) {
    Selectable::RemapRefs(remap);
    remap(fill_);
    remap(handle_);
}

std::optional<Vec2> Slider::ClickPoint() const {
    return TrackRect().Center();
}

void Slider::Dump(nlohmann::json& entry) const {
    Selectable::Dump(entry);
    entry["value"] = value_;
}

}  // namespace engine
