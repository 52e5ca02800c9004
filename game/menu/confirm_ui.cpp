#include "game/menu/confirm_ui.h"

#include "game/menu/window_widgets.h"

namespace lumo {

void ConfirmUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_lblContent = BindWidget<engine::Label>(self, "root/bg/bg2/m_lblContent");
    m_btnSubmit =
        BindButton(self, "root/bg/bg2/buttons/m_btnSubmit", [this] { OnButtonSubmitClick(); });
    m_btnCancel =
        BindButton(self, "root/bg/bg2/buttons/m_btnCancel", [this] { OnButtonCancelClick(); });
}

void ConfirmUI::Show(const std::string& content, std::function<void()> onSubmit,
                     std::function<void()> onCancel) {
    if (m_lblContent) m_lblContent->SetText(content);
    m_onSubmit = std::move(onSubmit);
    m_onCancel = std::move(onCancel);
    Show();
}

// The action runs first: if it asks a new question, the close that follows ends that one too.
void ConfirmUI::OnButtonSubmitClick() {
    if (m_onSubmit) {
        auto action = m_onSubmit;  // the action may replace the stored one
        action();
    }
    Close();
}

void ConfirmUI::OnButtonCancelClick() {
    if (m_onCancel) {
        auto action = m_onCancel;
        action();
    }
    Close();
}

}  // namespace lumo
