#include "game/menu/menu_takes_clicks.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/menu/menu_ui.h"

namespace lumo {

bool MenuTakesClicks(engine::Engine& engine) {
    MenuUI* menu = MenuUI::I();
    if (!menu || !menu->IsShown() || !menu->m_btnStart) return false;
    engine::Button& start = *menu->m_btnStart;
    if (!start.IsActiveAndEnabled() || !start.Interactable()) return false;
    const auto point = start.ClickPoint();
    if (!point) return false;
    engine::Graphic* hit = engine.Ui().Raycast(*point);
    // The click goes to the button when the graphic it lands on lies at or under the button.
    for (const engine::Object* o = hit ? &hit->GetObject() : nullptr; o; o = o->Parent())
        if (o == &start.GetObject()) return true;
    return false;
}

}  // namespace lumo
