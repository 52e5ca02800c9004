#pragma once
// An on/off switch: a click flips it. Its mark graphic is drawn only while it is on.

#include <functional>

#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public ComponentOf<Toggle, Selectable> {
  public:
    Toggle() = default;
    explicit Toggle(bool isOn) : isOn_(isOn) {}
    Toggle(const Toggle& other);

    bool IsOn() const { return isOn_; }
    // Calls the handler when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetOnValueChanged(std::function<void(bool)> handler) {
        onValueChanged_ = std::move(handler);
    }
    // The graphic shown while on (a check mark).
    Graphic* Mark() const;
    void SetMark(Graphic* mark);

    void OnPointerClick(const PointerEvent&) override;
    void OnEnable() override;
    void RemapRefs(const RefRemap& remap) override;
    std::optional<Vec2> ClickPoint() const override;
    // Adds "value" (true or false) and "interactable".
    void Dump(nlohmann::json& entry) const override;

  private:
    void ShowMark();

    bool isOn_ = false;
    Ref<Graphic> mark_;
    std::function<void(bool)> onValueChanged_;
};

}  // namespace engine
