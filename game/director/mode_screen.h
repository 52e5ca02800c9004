#pragma once
// A mode's window stands at the top of the scene, beside its mode root rather than under it; it
// is seen only while that root is active, so switching a mode root off takes its window away
// too, as the director expects (it never closes the menu or a mini-game's window itself).

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"

namespace lumo {

class ModeScreen : public engine::ComponentOf<ModeScreen> {
  public:
    ModeScreen() = default;
    explicit ModeScreen(engine::Object* modeRoot) : modeRoot(modeRoot) {}

    engine::Ref<engine::Object> modeRoot;

    void OnEnable() override { Follow(); }
    void OnUpdate() override { Follow(); }

  private:
    void Follow();
};

}  // namespace lumo
