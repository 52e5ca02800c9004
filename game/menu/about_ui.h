#pragma once
// A window of fixed content with a close button.

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/basic/base_window.h"

namespace lumo {

class AboutUI : public BaseWindowGeneric<AboutUI> {
  public:
    engine::Ref<engine::Button> m_btnClose;

    void CodeGenBindMembers() override;

  private:
    void OnButtonCloseClick();
};

}  // namespace lumo
