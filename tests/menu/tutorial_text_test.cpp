// The tutorial pages' words as the player sees them: the bundled font, each page, each text
// scale. Chinese typesetting keeps closing marks off the start of a line, and a paragraph must
// not wrap onto a last line of one character and its marks ("色。" under the fill page's words
// looked careless).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/text/line_break.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "game/config/player_settings.h"
#include "game/menu/tutorial_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

// One page at one text scale. The test opens the page through the member pointer `show`, then
// builds the path of its body label from `page`, so the two must name the same page.
struct TutorialTextCase {
    const char* name;
    YieldHandle (TutorialUI::*show)();
    const char* page;
    float scale;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of as
// raw bytes.
void PrintTo(const TutorialTextCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialText : public testing::TestWithParam<TutorialTextCase> {
  protected:
    // Booting comes before each test body, which relies on TutorialUI::I() and on the objects
    // under TutorialUI/root.
    void SetUp() override { run.Boot(); }
    GameRun run{{}, std::filesystem::path(LUMO_SOURCE_DIR) / "assets"};
};

TEST_P(TutorialText, NoLineStartsWithAClosingMarkAndNoParagraphEndsOnOneCharacter) {
    const TutorialTextCase& c = GetParam();
    // The scale is set before the page opens and the frame runs, so the layout read below belongs
    // to this scale.
    player_settings::SetTextScale(run.E().Prefs(), c.scale);
    TutorialUI& tutorial = *TutorialUI::I();
    (tutorial.*c.show)();
    run.Step();
    engine::Object* body = run.Find(std::string("TutorialUI/root/bg/") + c.page + "/body");
    ASSERT_NE(body, nullptr);
    auto* label = body->GetComponent<engine::Label>();
    const engine::TextLayout* layout = label->Layout();
    ASSERT_NE(layout, nullptr) << "no font";
    // The line ranges index code points, not UTF-8 bytes, so the text is decoded before it is
    // indexed.
    const std::u32string text = engine::DecodeUtf8(label->Text());
    // The loop skips lines that did not wrap; without this check, a text that fits on one line
    // would pass with nothing tested.
    ASSERT_GT(layout->LineCount(), 2u) << "the words wrap";
    for (const engine::TextLine& line : layout->lines) {
        // A line counts as wrapped only if no newline precedes it: in "ab\ncd" a line beginning at
        // 3 follows the newline at 2 and starts a paragraph.
        const bool wrapped = line.begin > 0 && text[line.begin - 1] != U'\n';
        const bool lastOfParagraph = line.end == text.size() || text[line.end] == U'\n';
        if (!wrapped || line.end == line.begin) continue;
        const std::string shown =
            engine::EncodeUtf8(text.substr(line.begin, line.end - line.begin));
        EXPECT_FALSE(engine::IsLineStartForbidden(text[line.begin])) << shown;
        if (!lastOfParagraph) continue;
        const std::u32string_view shownText(text.data() + line.begin, line.end - line.begin);
        // Marks barred from a line's start or end do not count, so "色。" gives 1 and fails, while
        // "颜色。" gives 2 and passes.
        const auto words = std::count_if(shownText.begin(), shownText.end(), [](char32_t ch) {
            return !engine::IsLineStartForbidden(ch) && !engine::IsLineEndForbidden(ch);
        });
        EXPECT_GE(words, 2) << "a paragraph ends on \"" << shown << "\" at font size "
                            << label->FontSize();
    }
}

// Each page runs at all three scales because the wrap points move with the font size.
INSTANTIATE_TEST_SUITE_P(
    Pages, TutorialText,
    testing::Values(
        TutorialTextCase{"Fill100", &TutorialUI::ShowFillGame, "m_itemFillGame", 1.0f},
        TutorialTextCase{"Fill125", &TutorialUI::ShowFillGame, "m_itemFillGame", 1.25f},
        TutorialTextCase{"Fill150", &TutorialUI::ShowFillGame, "m_itemFillGame", 1.5f},
        TutorialTextCase{"Box100", &TutorialUI::ShowBoxGame, "m_itemBoxGame", 1.0f},
        TutorialTextCase{"Box125", &TutorialUI::ShowBoxGame, "m_itemBoxGame", 1.25f},
        TutorialTextCase{"Box150", &TutorialUI::ShowBoxGame, "m_itemBoxGame", 1.5f},
        TutorialTextCase{"Rhythm100", &TutorialUI::ShowMusicGame, "m_itemMusicGame", 1.0f},
        TutorialTextCase{"Rhythm125", &TutorialUI::ShowMusicGame, "m_itemMusicGame", 1.25f},
        TutorialTextCase{"Rhythm150", &TutorialUI::ShowMusicGame, "m_itemMusicGame", 1.5f}),
    ByCaseName{});

}  // namespace
}  // namespace lumo::test
