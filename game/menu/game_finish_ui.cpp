/*
 * Stops game time on show and runs one tween sequence that fades the overlay, waits, and reloads
 * the scene.
 */
#include "game/menu/game_finish_ui.h"

#include "engine/engine.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/basic/widget_binding.h"

namespace lumo {

void GameFinishUI::CodeGenBindMembers() {
    m_imgEff = BindWidget<engine::UiImage>(GetObject(), "bg/m_imgEff");
}

void GameFinishUI::OnShow() {
    BaseWindowGeneric::OnShow();
    engine::Engine& engine = GetEngine();
    engine.GetTime().timeScale = 0;
    engine::TweenSystem& tweens = engine.Tweens();
    engine::TweenHandle sequence = tweens.Sequence(engine::TweenTargetOf(GetObject()));
    if (engine::UiImage* overlay = m_imgEff.Get()) {
        // Starts opaque, so the first tween to alpha 0 uncovers the ending and the later one to 1
        // covers it again.
        overlay->SetColor(engine::Color::Black());
        auto get = [overlay] { return overlay->GetColor(); };
        auto set = [overlay](engine::Color c) { overlay->SetColor(c); };
        sequence.Append(engine::TweenAlpha(*overlay, get, set, 0, kFadeIn))
            .AppendInterval(kHold)
            .Append(engine::TweenAlpha(*overlay, get, set, 1, kFadeOut));
    } else {
        // Without an overlay the wait is the same 1 + 2 + 1 = 4 seconds, so the restart still
        // comes after 4.5.
        sequence.AppendInterval(kFadeIn + kHold + kFadeOut);
    }
    engine::Engine* owner = &engine;
    // Unscaled time is needed because the time scale is 0 until the callback restores it.
    sequence.AppendInterval(kBeforeRestart)
        .AppendCallback([owner] {
            owner->GetTime().timeScale = 1;
            owner->ReloadScene();
        })
        .SetUnscaled();
}

}  // namespace lumo
