#pragma once
// A horizontal slider between a minimum and a maximum. Pressing on it sets the value under the
// pointer and dragging follows the pointer along the track (the parent rectangle of the fill,
// or the slider's own rectangle without one). The fill grows from the left edge; the handle
// sits at the value.

#include <functional>

#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public ComponentOf<Slider, Selectable> {
  public:
    Slider() = default;
    Slider(float min, float max, float value) : min_(min), max_(max), value_(value) {}
    Slider(const Slider& other);

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    float Value() const { return value_; }
    // Clamps into the range (and rounds with whole numbers); calls the handler when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    void SetOnValueChanged(std::function<void(float)> handler) {
        onValueChanged_ = std::move(handler);
    }

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    RectTransform* FillRect() const;
    RectTransform* HandleRect() const;
    // Where the value runs on the layout: left edge is the minimum, right edge the maximum.
    Rect TrackRect() const;

    bool HandlesDrag() const override { return true; }
    bool DragsFromPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    void OnEnable() override;
    void RemapRefs(const RefRemap& remap) override;
    std::optional<Vec2> ClickPoint() const override;
    // Adds "value" and "interactable".
    void Dump(nlohmann::json& entry) const override;

  private:
    float Clamped(float value) const;
    void SetFromPointer(Vec2 layoutPoint);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    std::function<void(float)> onValueChanged_;
};

}  // namespace engine
