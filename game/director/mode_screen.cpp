/*
 * Switches only the canvas, not the object, so OnUpdate keeps running and can show the window
 * again.
 */
#include "game/director/mode_screen.h"

#include "engine/scene/object.h"

namespace lumo {

void ModeScreen::Follow() {
    auto* canvas = GetObject().GetComponent<engine::Canvas>();
    if (!canvas) return;
    const bool on = modeRoot && modeRoot->ActiveInHierarchy();
    if (canvas->Enabled() != on) canvas->SetEnabled(on);
}

}  // namespace lumo
