/*
 * Binds the close button to a handler that closes the window.
 */
#include "game/menu/about_ui.h"

#include "game/menu/window_widgets.h"

namespace lumo {

void AboutUI::CodeGenBindMembers() {
    m_btnClose = BindButton(GetObject(), "root/m_btnClose", [this] { OnButtonCloseClick(); });
}

void AboutUI::OnButtonCloseClick() {
    Close();
}

}  // namespace lumo
