/*
 * Adds a listener to the object's button, if there is one, that plays the sound through GE.
 */
#include "game/menu/button_click_sfx.h"

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "game/config/setting_stores.h"
#include "game/director/ge.h"

namespace lumo {

void ButtonClickSfx::OnStart() {
    if (sfxName.empty()) sfxName = GameSettingConfig::button_click_sfx_name;
    if (auto* button = GetObject().GetComponent<engine::Button>()) {
        // The listener keeps this copy, so later changes to sfxName don't reach it.
        std::string name = sfxName;
        button->AddListener([name] {
            if (GE* ge = GE::I()) ge->PlaySFX(name);
        });
    }
}

}  // namespace lumo
