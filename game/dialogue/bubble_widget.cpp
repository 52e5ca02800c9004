/*
 * Fills one speech bubble and lays it out around its words. SetData sets the picture and texts
 * first, since the fitting measures them. FitToWords then settles the name, whose height decides
 * where the words start, next the bubble's height, and last the words' font size. WordsFontSize
 * and WordsFontSizeAt work out the words' size from the constants alone, without a bubble, so a
 * change to the layout has to be made in both places.
 */
#include "game/dialogue/bubble_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/basic/text_fit.h"
#include "game/basic/text_scale.h"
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
    // kAroundWords (44) is kWordsBelow plus kWordsAbove (8 + 36), which leaves the words 202 by
    // 176 in the tallest bubble.
    return FittingFontSize(fonts, words, engine::TextStyle{},
                           {kWordsWidth, kMaxHeight - kAroundWords}, kContentFontSize,
                           kContentFontSizeSmallest);
}

std::optional<int> BubbleWidget::WordsFontSizeAt(engine::FontService& fonts, std::string_view words,
                                                 float scale) {
    if (scale <= 1) return WordsFontSize(fonts, words);
    const auto atScale = [scale](int size) {
        return static_cast<int>(std::lround(static_cast<float>(size) * scale));
    };
    // A one-line name at its largest size: the most height a name can take from the words.
    engine::TextStyle nameStyle;
    // Without wrapping, and with a width no name reaches, the measured height is that of a single
    // line.
    nameStyle.wrap = false;
    const float nameLine = TextSizeAt(fonts, "0", nameStyle, 1e6f, atScale(kNameFontSize)).y;
    // At scale 1.5 the name's box is 39 high unless its line needs more, a growth of 13; the words
    // then get 330 - 44 - 13 = 273, starting from size 30.
    const float nameGrowth = std::max(kNameHeight * scale, nameLine) - kNameHeight;
    return FittingFontSize(fonts, words, engine::TextStyle{},
                           {kWordsWidth, kMaxHeight * scale - kAroundWords - nameGrowth},
                           atScale(kContentFontSize), kContentFontSizeSmallest);
}

void BubbleWidget::FitToWords() {
    auto* bubble = transform ? transform->GetComponent<engine::RectTransform>() : nullptr;
    if (!bubble) return;
    const float scale = TextScale(transform->GetScene().GetEngine());
    const auto atScale = [scale](int size) {
        return static_cast<int>(std::lround(static_cast<float>(size) * scale));
    };
    // A grown name takes the height its line needs, and the words start under it.
    float nameGrowth = 0;
    if (m_lblName) {
        ShrinkLabelToFitWidth(*m_lblName, atScale(kNameFontSize), kNameFontSizeSmallest);
        if (scale > 1) {
            // Measured after the shrinking above, so a long name that took a smaller size claims
            // only the height of that size.
            const float needed = NeededSize(*m_lblName, m_lblName->FontSize()).y;
            nameGrowth = std::max(kNameHeight * scale, needed) - kNameHeight;
        }
        if (auto* name = m_lblName->GetObject().GetComponent<engine::RectTransform>())
            name->SetSizeDelta({name->SizeDelta().x, kNameHeight + nameGrowth});
    }
    if (!m_lblContent) return;
    // The name's growth is added to the top margin before `room` is read below, so the bubble's
    // growth makes up for it too.
    if (auto* words = m_lblContent->GetObject().GetComponent<engine::RectTransform>())
        words->Stretch(kWordsInset, kWordsBelow, kWordsInset, kWordsAbove + nameGrowth);
    const int largest = atScale(kContentFontSize);
    // The height the bubble has now is also its lower limit, so a second SetData on the same
    // widget cannot make it shorter again.
    const float base = bubble->SizeDelta().y;
    const float room = engine::SpaceOf(m_lblContent->GetObject()).local.h;
    const float needed = NeededSize(*m_lblContent, largest).y;
    // Keeps the upper limit from falling below `base`, which std::clamp requires. With base 100,
    // room 56 and needed 80 the bubble becomes 124 high.
    const float highest = std::max(base, kMaxHeight * scale);
    bubble->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                      std::clamp(base + (needed - room), base, highest));
    // Comes after the resize because the words' box grows with the bubble; a smaller size is
    // needed only where the height limit cut the growth short.
    ShrinkLabelToFit(*m_lblContent, largest, kContentFontSizeSmallest);
}

}  // namespace lumo
