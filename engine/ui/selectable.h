#pragma once
// The common part of buttons, toggles and sliders: an interactable flag and the colours that
// tint a target graphic for each state, so a disabled widget visibly looks disabled.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.92f, 0.92f, 0.92f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabled{0.55f, 0.55f, 0.55f, 0.5f};
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component, public PointerHandler {
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The graphic tinted by the state; by default the first graphic on this object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    State CurrentState() const;
    // What a screen reader hears for this widget: the caption given here, else the text of its
    // first label (a button's words). A widget whose face has no words (a colour swatch) is
    // given one.
    std::string Caption() const;
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    bool HandlesPress() const override { return true; }
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const RefRemap& remap) override;
    // Adds "interactable".
    void Dump(nlohmann::json& entry) const override;

  protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    // Whether a press may act now: interactable, enabled and active.
    bool CanAct() const { return interactable_ && IsActiveAndEnabled(); }
    void ApplyTint();
    void AnnounceCaption();

  private:
    bool interactable_ = true;
    ColorBlock colors_;
    Ref<Graphic> target_;
    std::string caption_;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
