#pragma once
// The ending: it comes up from black, holds, goes back to black and restarts the whole game,
// with the game clock stopped all the while.

#include "engine/scene/ref.h"
#include "engine/ui/ui_image.h"
#include "game/basic/base_window.h"

namespace lumo {

class GameFinishUI : public BaseWindowGeneric<GameFinishUI> {
  public:
    // Timing of the ending, in real seconds.
    static constexpr double kFadeIn = 1.0;
    static constexpr double kHold = 2.0;
    static constexpr double kFadeOut = 1.0;
    static constexpr double kBeforeRestart = 0.5;

    engine::Ref<engine::UiImage> m_imgEff;  // the black overlay the ending fades through

    void CodeGenBindMembers() override;

  protected:
    void OnShow() override;
};

}  // namespace lumo
