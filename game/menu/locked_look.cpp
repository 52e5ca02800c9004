#include "game/menu/locked_look.h"

#include "engine/scene/object.h"

namespace lumo {

void LockedLook::Apply() {
    // It runs every frame at the menu: the button is looked up among the components only once.
    if (!button) button = GetObject().GetComponent<engine::Button>();
    const bool locked = button && !button->Interactable();
    const engine::Color tint = locked ? lockedTint : engine::Color::White();
    if (caption && caption->Tint() != tint) caption->SetTint(tint);
    if (badge && badge->ActiveSelf() != locked) badge->SetActive(locked);
}

}  // namespace lumo
