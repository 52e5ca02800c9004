// Every character a player will read can be drawn by the font the game uses.

#include <set>

#include "engine/text/utf8.h"
#include "engine/ui/font_service.h"
#include "game/config/unicode_space.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

// Looks up each character of the collected texts in the game's font and reports those without a
// glyph, at the place the text came from. The texts must already be in content.shownTexts, as
// nothing is gathered here. Without a font the pass ends after one error, since no lookup is
// possible.
std::string CodePointName(char32_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    std::string shown;
    engine::AppendUtf8(c, shown);
    return "'" + shown + "' (" + hex + ")";
}

}  // namespace

void CheckFont(Content& content) {
    engine::FontService fonts(content.Loader(), content.Options().fallbackFont, content.GetLog());
    const engine::Font* font = fonts.GetFont();
    if (!font) {
        content.Out().Error("fonts", 0, "no font: the game can draw no text");
        return;
    }
    for (const ShownText& shown : content.shownTexts) {
        // A set per text, so a character repeated in one text is reported once.
        std::set<char32_t> missing;
        bool damaged = false;
        for (char32_t c : engine::DecodeUtf8(shown.text)) {
            if (c == engine::kReplacementCharacter) damaged = true;
            // Control characters and white space need no glyph.
            if (c < 0x20 || IsUnicodeWhiteSpace(c)) continue;
            if (font->FindGlyph(c) == engine::kMissingGlyph) missing.insert(c);
        }
        if (damaged)
            content.Out().Error(shown.where.file, shown.where.line, "text is not valid UTF-8");
        for (char32_t c : missing)
            content.Out().Error(shown.where.file, shown.where.line,
                                "the font cannot draw " + CodePointName(c));
    }
}

}  // namespace lumo::check
