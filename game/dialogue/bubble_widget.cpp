#include "game/dialogue/bubble_widget.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/basic/widget_binding.h"

namespace lumo {

void BubbleWidget::CodeGenBindMembers() {
    m_imgHead = BindWidget<engine::UiImage>(*transform, "bg/m_imgHead");
    m_lblName = BindWidget<engine::Label>(*transform, "bg2/m_lblName");
    m_lblContent = BindWidget<engine::Label>(*transform, "bg2/m_lblContent");
}

void BubbleWidget::SetData(engine::TexturePtr head, const std::string& name,
                           const std::string& content) {
    if (m_imgHead) m_imgHead->SetPicture(std::move(head));
    if (m_lblName) m_lblName->SetText(name);
    if (m_lblContent) m_lblContent->SetText(content);
}

}  // namespace lumo
