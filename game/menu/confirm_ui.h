#pragma once
// A yes/no question that runs the caller's action for either answer, then closes.

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/basic/base_window.h"

namespace lumo {

class ConfirmUI : public BaseWindowGeneric<ConfirmUI> {
  public:
    engine::Ref<engine::Label> m_lblContent;
    engine::Ref<engine::Button> m_btnSubmit;
    engine::Ref<engine::Button> m_btnCancel;
    std::function<void()> m_onSubmit;
    std::function<void()> m_onCancel;

    // Asks `content`; either action may be empty. Replaces the actions of an earlier question.
    void Show(const std::string& content, std::function<void()> onSubmit,
              std::function<void()> onCancel);
    using BaseWindowGeneric::Show;

    void CodeGenBindMembers() override;

  private:
    void OnButtonSubmitClick();
    void OnButtonCancelClick();
};

}  // namespace lumo
