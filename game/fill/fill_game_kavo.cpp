#include "game/fill/fill_game_kavo.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/tween/component_tweens.h"
#include "game/config/player_settings.h"
#include "game/config/setting_stores.h"
#include "game/director/ge.h"

namespace lumo {

void FillGameKavo::Awake() {
    oriScale = GetObject().LocalScale();
}

void FillGameKavo::OnPointerPress() {
    GE* ge = GE::I();
    if (ge) ge->PlaySFX(FillGameConfig::click_board_sfx_name);
    engine::Engine& engine = GetEngine();
    const auto now = static_cast<float>(engine.GetTime().time);
    if (now < nextAvailableClickTime) return;
    nextAvailableClickTime = now + kCoolDown;

    engine::Object& self = GetObject();
    engine::KillTweens(self);
    // Upright first: a press that does not flip always leaves the character on its feet.
    engine::Vec3 scale{oriScale.x, std::fabs(oriScale.y), oriScale.z};
    // With less motion the character only cries out: no flip, no punch.
    const bool calm = player_settings::ReduceMotion(engine);
    if (engine.GetRandom().Value() < chanceToYFlip) {
        if (ge) ge->PlaySFX(FillGameConfig::kavo_cry_sfx_name);
        if (!calm) scale.y = -scale.y;
    }
    self.SetLocalScale(scale);
    if (calm) return;
    engine::TweenPunchScale(self, {0.1f, 0.1f, 0.1f}, 0.5, 10, 10);
}

}  // namespace lumo
