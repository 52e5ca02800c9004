// Every line, name and bubble fits the box the game shows it in, at each of the player's text
// scales (100, 125 and 150 %). The game makes long texts smaller to fit, down to a size that
// still reads; a text that would need less than that runs out of its box, so it is reported for
// shortening, with the scales at which it does not fit. A line's box grows in height only, so a
// line can fit at 100 % and run out at 150 %.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/utf8.h"
#include "engine/ui/font_service.h"
#include "game/config/player_settings.h"
#include "game/dialogue/bubble_widget.h"
#include "game/dialogue/dialogue_ui.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

struct BoxRule {
    ShownText::Box box;
    std::optional<int> (*fontSize)(engine::FontService&, std::string_view, float scale);
    const char* advice;
};

constexpr BoxRule kRules[] = {
    {ShownText::Box::DialogueLine, &DialogueUI::LineFontSizeAt,
     "the line does not fit the dialogue panel even in its smallest type; split it over two "
     "say lines"},
    {ShownText::Box::SpeakerName, &DialogueUI::NameFontSizeAt,
     "the name does not fit the name box even in its smallest type; shorten it"},
    {ShownText::Box::BubbleWords, &BubbleWidget::WordsFontSizeAt,
     "the words do not fit the largest bubble even in their smallest type; split them over two "
     "bubbles"},
};

// "125 % and 150 %": the scales at which `text` does not fit, empty when it fits at all.
std::string FailingScales(const BoxRule& rule, engine::FontService& fonts, std::string_view text) {
    std::vector<std::string> failing;
    for (float scale : player_settings::kTextScales)
        if (!rule.fontSize(fonts, text, scale))
            failing.push_back(std::to_string(std::lround(scale * 100)) + " %");
    std::string words;
    for (std::size_t i = 0; i < failing.size(); ++i)
        words += (i == 0 ? "" : i + 1 == failing.size() ? " and " : ", ") + failing[i];
    return words;
}

}  // namespace

void CheckTextFit(Content& content) {
    engine::FontService fonts(content.Loader(), content.Options().fallbackFont, content.GetLog());
    if (!fonts.GetFont()) return;  // the font check has said so already
    for (const ShownText& shown : content.shownTexts)
        for (const BoxRule& rule : kRules) {
            if (shown.box != rule.box) continue;
            const std::string failing = FailingScales(rule, fonts, shown.text);
            if (failing.empty()) continue;
            content.Out().Warning(shown.where.file, shown.where.line,
                                  "at text size " + failing + ", " + rule.advice + " (" +
                                      std::to_string(engine::CountCodePoints(shown.text)) +
                                      " characters)");
        }
}

}  // namespace lumo::check
