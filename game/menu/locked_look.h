#pragma once
// A button's tint only reaches its own picture; this makes the rest of a locked button look
// locked too: its caption dims and a lock badge shows while the button cannot be pressed.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace lumo {

class LockedLook : public engine::ComponentOf<LockedLook> {
  public:
    engine::Ref<engine::Button> button;  // the one on its object, found once when not given
    engine::Ref<engine::Label> caption;
    engine::Ref<engine::Object> badge;  // shown while locked
    engine::Color lockedTint{0.6f, 0.6f, 0.6f, 0.6f};

    void OnEnable() override { Apply(); }
    void OnUpdate() override { Apply(); }

  private:
    void Apply();
};

}  // namespace lumo
