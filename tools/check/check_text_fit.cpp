// Every line, name and bubble fits the box the game shows it in. The game makes long texts
// smaller to fit, down to a size that still reads; a text that would need less than that runs
// out of its box, so it is reported for shortening.

#include <optional>
#include <string>

#include "engine/text/utf8.h"
#include "engine/ui/font_service.h"
#include "game/dialogue/bubble_widget.h"
#include "game/dialogue/dialogue_ui.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

struct BoxRule {
    ShownText::Box box;
    std::optional<int> (*fontSize)(engine::FontService&, std::string_view);
    const char* advice;
};

constexpr BoxRule kRules[] = {
    {ShownText::Box::DialogueLine, &DialogueUI::LineFontSize,
     "the line does not fit the dialogue panel even in its smallest type; split it over two "
     "say lines"},
    {ShownText::Box::SpeakerName, &DialogueUI::NameFontSize,
     "the name does not fit the name box even in its smallest type; shorten it"},
    {ShownText::Box::BubbleWords, &BubbleWidget::WordsFontSize,
     "the words do not fit the largest bubble even in their smallest type; split them over two "
     "bubbles"},
};

}  // namespace

void CheckTextFit(Content& content) {
    engine::FontService fonts(content.Loader(), content.Options().fallbackFont, content.GetLog());
    if (!fonts.GetFont()) return;  // the font check has said so already
    for (const ShownText& shown : content.shownTexts)
        for (const BoxRule& rule : kRules)
            if (shown.box == rule.box && !rule.fontSize(fonts, shown.text))
                content.Out().Warning(shown.where.file, shown.where.line,
                                      std::string(rule.advice) + " (" +
                                          std::to_string(engine::CountCodePoints(shown.text)) +
                                          " characters)");
}

}  // namespace lumo::check
