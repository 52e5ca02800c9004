#include "game/dialogue/bubble_widget.h"

#include <algorithm>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/basic/text_fit.h"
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
    FitToWords();
}

std::optional<int> BubbleWidget::WordsFontSize(engine::FontService& fonts, std::string_view words) {
    return FittingFontSize(fonts, words, engine::TextStyle{},
                           {kWordsWidth, kMaxHeight - kAroundWords}, kContentFontSize,
                           kContentFontSizeSmallest);
}

void BubbleWidget::FitToWords() {
    auto* bubble = transform ? transform->GetComponent<engine::RectTransform>() : nullptr;
    if (m_lblName) ShrinkLabelToFitWidth(*m_lblName, kNameFontSize, kNameFontSizeSmallest);
    if (!bubble || !m_lblContent) return;
    const float base = bubble->SizeDelta().y;
    const float room = engine::SpaceOf(m_lblContent->GetObject()).local.h;
    const float needed = NeededSize(*m_lblContent, kContentFontSize).y;
    const float height = std::clamp(base + (needed - room), base, std::max(base, kMaxHeight));
    bubble->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    ShrinkLabelToFit(*m_lblContent, kContentFontSize, kContentFontSizeSmallest);
}

}  // namespace lumo
