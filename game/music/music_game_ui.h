#pragma once
// The rhythm screen over the lane: the combo and the beat counter, the touch hint and the
// on-screen press button. It makes no game decision; it shows numbers and passes the button's
// press to the rhythm game, whose next frame takes it.

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/basic/base_window.h"

namespace lumo {

class MusicGameUI : public BaseWindowGeneric<MusicGameUI> {
  public:
    engine::Ref<engine::Label> m_lblCombo;
    engine::Ref<engine::Label> m_lblBeats;
    engine::Ref<engine::Object> m_goHint;
    engine::Ref<engine::Button> m_btnMobileClick;

    void CodeGenBindMembers() override;
    // Shows the window, and the touch hint exactly when the director's mobileInput is on; the
    // hint follows the flag on every call, also when the window was already shown.
    void Show() override;
    // The combo in decimal, with a short punch of the label that restarts from its rest size.
    void SetCombo(int combo);
    // "beats/maxBeats", for example "12/40".
    void SetBeats(int beats, int maxBeats);

    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnButtonMobileClickClick();
};

}  // namespace lumo
