/*
 * Puts the rhythm game's numbers on screen and hands the button's press back to it.
 * CodeGenBindMembers fills the references by path, and the other methods reach the widgets through
 * them, skipping a label or hint that is not there. No count is kept here, so a label shows what
 * the last setter call gave it.
 */
#include "game/music/music_game_ui.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/tween/component_tweens.h"
#include "game/config/player_settings.h"
#include "game/director/ge.h"
#include "game/menu/window_widgets.h"
#include "game/music/music_game.h"

namespace lumo {

namespace {

constexpr engine::Vec3 kComboPunch{0.1f, 0.1f, 0.1f};
constexpr float kComboPunchSeconds = 0.5f;
constexpr int kComboPunchVibrato = 10;
constexpr float kComboPunchElasticity = 10;

}  // namespace

void MusicGameUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_lblCombo = BindWidget<engine::Label>(self, "root/m_lblCombo");
    m_lblBeats = BindWidget<engine::Label>(self, "root/m_lblBeats");
    m_goHint = BindWidget<engine::Object>(self, "root/m_goHint");
    m_btnMobileClick =
        BindButton(self, "root/m_btnMobileClick", [this] { OnButtonMobileClickClick(); });
}

void MusicGameUI::Show() {
    BaseWindowGeneric::Show();
    GE* ge = GE::I();
    // Without a director the hint is hidden.
    if (engine::Object* hint = m_goHint.Get()) hint->SetActive(ge && ge->mobileInput);
}

void MusicGameUI::SetCombo(int combo) {
    engine::Label* label = m_lblCombo.Get();
    if (!label) return;
    label->SetText(std::to_string(combo));
    engine::Object& object = label->GetObject();
    // A punch cut off midway leaves the label at an in-between scale, so the old tween is stopped
    // first and the scale then set to 1 before another starts.
    engine::KillTweens(object);
    object.SetLocalScale({1, 1, 1});
    // Tested after the reset, so a player who turns the setting on during a punch still gets the
    // label back at rest size.
    if (player_settings::ReduceMotion(GetEngine())) return;  // the count changes without a punch
    engine::TweenPunchScale(object, kComboPunch, kComboPunchSeconds, kComboPunchVibrato,
                            kComboPunchElasticity);
}

void MusicGameUI::SetBeats(int beats, int maxBeats) {
    if (engine::Label* label = m_lblBeats.Get())
        label->SetText(std::to_string(beats) + "/" + std::to_string(maxBeats));
}

void MusicGameUI::OnButtonMobileClickClick() {
    if (MusicGame* game = MusicGame::I()) game->InputClick();
}

void MusicGameUI::RemapRefs(const engine::RefRemap& remap) {
    remap(m_lblCombo);
    remap(m_lblBeats);
    remap(m_goHint);
    remap(m_btnMobileClick);
}

}  // namespace lumo
