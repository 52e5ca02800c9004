// Text that fits its box on the story windows: a long line in the panel, a long speaker name in
// its box, many words in a bubble, and a tall figure under a high offset.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/text/utf8.h"
#include "engine/ui/font_service.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/basic/text_fit.h"
#include "game/basic/text_scale.h"
#include "game/config/player_settings.h"
#include "game/dialogue/bubble_widget.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

// A Chinese sentence repeated to `count` characters.
std::string Words(int count) {
    // One full pass of the sentence is 29 characters long, its three punctuation marks included.
    const std::u32string sentence = U"今天的天空灰蒙蒙的，一点颜色都没有，我们沿着河边慢慢地走。";
    // Works in UTF-32 so that one element is one character and the cut can't split a multi-byte
    // sequence. Whole sentences are appended until there are enough: for 110 characters that is
    // four of them, 116 characters, then cut to 110.
    std::u32string out;
    while (static_cast<int>(out.size()) < count) out += sentence;
    out.resize(static_cast<std::size_t>(count));
    return engine::EncodeUtf8(out);
}

// The label's text lies inside its rectangle at the size it has now.
::testing::AssertionResult Fits(engine::Label& label) {
    // Measures at the size the label has at this moment, so a label that was shrunk to fit is
    // judged at its shrunken size. The half unit of slack absorbs rounding in the layout.
    const engine::Vec2 needed = NeededSize(label, label.FontSize());
    const engine::Rect box = label.GetObject().GetComponent<engine::RectTransform>()->LayoutRect();
    if (needed.x <= box.w + 0.5f && needed.y <= box.h + 0.5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "needs " << needed.x << " x " << needed.y << " at " << label.FontSize()
           << " px in a box of " << box.w << " x " << box.h;
}

// Adds nothing to the story fixture; it gives the single tests below a suite name of their own.
class TextFit : public StoryTest {};

struct LineCase {
    int characters;
    bool smaller;  // whether the line takes a smaller size than the panel's own
};

// GoogleTest finds this by the type's namespace and prints the parameter with it when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.characters << " characters";
}

class PanelLine : public StoryTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PanelLine, StaysInsideThePanelAtAReadableSize) {
    dialogue().StartDialogue(Script("say " + Words(GetParam().characters)));
    engine::Label& line = *dialogue().m_lblContent;
    EXPECT_TRUE(Fits(line));
    EXPECT_GE(line.FontSize(), DialogueUI::kLineFontSizeSmallest);
    // Compares two truths, so it fails both ways: 20 characters must keep the usual size and 110
    // must not.
    EXPECT_EQ(line.FontSize() < DialogueUI::kLineFontSize, GetParam().smaller);
    // Typing reveals the laid-out line; the size stays while it appears.
    const int size = line.FontSize();
    // At the default pace of 20 characters a second, half a second leaves even the 20-character
    // line partly typed, so SetSayFinish still has something to reveal.
    run->D().WaitSeconds(0.5);
    dialogue().SetSayFinish();
    EXPECT_EQ(line.FontSize(), size);
}

INSTANTIATE_TEST_SUITE_P(Fit, PanelLine,
                         ::testing::Values(LineCase{20, false}, LineCase{110, true},
                                           LineCase{160, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite; the count gives 20Characters,
                             // 110Characters and so on.
                             return std::to_string(info.param.characters) + "Characters";
                         });

TEST_F(TextFit, ALineLongerThanThePanelCanHoldIsToldToTheContentChecker) {
    engine::FontService& fonts = run->E().Fonts();
    // The answer is an optional size: a value when the line can be held, at the usual size or a
    // smaller one, and empty when it can't. No dialogue is started; the question needs just the
    // fonts and the text.
    EXPECT_EQ(DialogueUI::LineFontSize(fonts, Words(20)), DialogueUI::kLineFontSize);
    EXPECT_TRUE(DialogueUI::LineFontSize(fonts, Words(160)));
    EXPECT_FALSE(DialogueUI::LineFontSize(fonts, Words(300)));
}

TEST_F(TextFit, TheNameBoxGrowsWithALongName) {
    dialogue().StartDialogue(
        Script("name 卡沃\nsay 一\nname 来自遥远北方雪山脚下的旅行者卡沃\nsay 二"));
    auto* box = dialogue().m_goName->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(box->Size().x, DialogueUI::kNameBoxWidth) << "a short name keeps the box";
    EXPECT_TRUE(Fits(*dialogue().m_lblName));
    // Lets the first line finish typing: one character needs about three frames at the default
    // pace.
    run->D().WaitSeconds(0.3);
    dialogue().TryNextInst();
    dialogue().TryNextInst();
    // Stops here if the second speaker hasn't been reached, since the checks below would otherwise
    // measure the first, short name.
    ASSERT_EQ(dialogue().currentSpeaker, "来自遥远北方雪山脚下的旅行者卡沃");
    EXPECT_GT(box->Size().x, DialogueUI::kNameBoxWidth);
    EXPECT_TRUE(Fits(*dialogue().m_lblName)) << "the name runs out of its box";
    // The box grows with the name, so its right edge has to be held against the layout's width of
    // 1280.
    EXPECT_LE(box->LayoutRect().x + box->LayoutRect().w, 1280) << "and off the screen";
}

struct BubbleCase {
    int characters;
    bool grows;
    bool smaller;
};

void PrintTo(const BubbleCase& c, std::ostream* os) {
    *os << c.characters << " characters";
}

class BubbleWords : public StoryTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(BubbleWords, StayInsideTheirBubble) {
    bubble().StartBubble(BubbleScript("bubble kavo 卡沃 " + Words(GetParam().characters)));
    engine::Object* item = nullptr;
    // The template bubble hangs under the same root as the bubbles made from it, so it is passed
    // over. Just one bubble was started, so the other child is the one wanted.
    for (auto& child : bubble().m_rectRoot->GetObject().Children())
        if (child.get() != bubble().m_itemBubble.Get()) item = child.get();
    ASSERT_NE(item, nullptr);
    // The template keeps its own height, which makes it the measure for whether the new bubble
    // grew.
    const float base = bubble().m_itemBubble->GetComponent<engine::RectTransform>()->Size().y;
    const float height = item->GetComponent<engine::RectTransform>()->Size().y;
    engine::Label& words = *item->Find("bg2/m_lblContent")->GetComponent<engine::Label>();
    // Fits compares with the layout rectangle, which is still small while the bubble scales up, so
    // the check has to come after the growth. The height above is the unscaled size and can be
    // read before it.
    run->D().WaitSeconds(1.1);  // grown to its full size
    EXPECT_TRUE(Fits(words)) << "the last rows fall out of the bubble";
    EXPECT_EQ(height > base, GetParam().grows);
    EXPECT_LE(height, BubbleWidget::kMaxHeight);
    EXPECT_EQ(words.FontSize() < BubbleWidget::kContentFontSize, GetParam().smaller);
}

// The three cases show the order in which room is found: 12 words characters need nothing, 40 make
// the bubble taller at the usual text size, and 100 need a taller bubble and smaller text as well.
INSTANTIATE_TEST_SUITE_P(Fit, BubbleWords,
                         ::testing::Values(BubbleCase{12, false, false},
                                           BubbleCase{40, true, false},
                                           BubbleCase{100, true, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.characters) + "Characters";
                         });

// The content checker asks at each text scale what the game does there: a line or a bubble it
// passes fits its box at the size the checker found, and one it reports runs out of its box.
class FitAtScale : public StoryTest, public ::testing::WithParamInterface<float> {
  protected:
    // The base set-up comes first because it creates the run and boots the scene. The scale is
    // then stored in the preferences before the scene's texts are told to follow it.
    void SetUp() override {
        StoryTest::SetUp();
        player_settings::SetTextScale(run->E().Prefs(), GetParam());
        FollowTextScaleEverywhere(run->S());
    }
};

TEST_P(FitAtScale, TheCheckersAnswerForALineIsThePanels) {
    engine::FontService& fonts = run->E().Fonts();
    for (int characters : {60, 110, 126, 150, 170, 220}) {
        SCOPED_TRACE(std::to_string(characters) + " characters");
        const std::string line = Words(characters);
        const std::optional<int> checked = DialogueUI::LineFontSizeAt(fonts, line, GetParam());
        dialogue().StartDialogue(Script("name 卡沃\nsay " + line));
        run->Step(2);
        engine::Label& shown = *dialogue().m_lblContent;
        // Checks both directions: an answer with a size means the shown text fits, and an empty
        // answer means it really runs out of the box. The cast is needed because an
        // AssertionResult converts to bool only explicitly.
        EXPECT_EQ(static_cast<bool>(Fits(shown)), checked.has_value());
        if (checked) {
            EXPECT_EQ(shown.FontSize(), *checked);
        }
    }
}

TEST_P(FitAtScale, TheCheckersAnswerForABubbleIsTheBubbles) {
    engine::FontService& fonts = run->E().Fonts();
    for (int characters : {40, 110, 130, 160, 220}) {
        SCOPED_TRACE(std::to_string(characters) + " characters");
        const std::string words = Words(characters);
        const std::optional<int> checked = BubbleWidget::WordsFontSizeAt(fonts, words, GetParam());
        bubble().StartBubble(BubbleScript("bubble kavo 卡沃 " + words));
        run->D().WaitSeconds(1.1);  // grown to its full size
        engine::Object* item = nullptr;
        // Several bubbles are started in turn here, so children that are switched off are passed
        // over too, along with the template.
        for (auto& child : bubble().m_rectRoot->GetObject().Children())
            if (child.get() != bubble().m_itemBubble.Get() && child->ActiveSelf())
                item = child.get();
        ASSERT_NE(item, nullptr);
        engine::Label& shown = *item->Find("bg2/m_lblContent")->GetComponent<engine::Label>();
        // Makes sure the bubble found belongs to this round and not to an earlier count.
        EXPECT_EQ(shown.Text(), words);
        EXPECT_EQ(static_cast<bool>(Fits(shown)), checked.has_value());
        if (checked) {
            EXPECT_EQ(shown.FontSize(), *checked);
        }
        run->D().WaitSeconds(30);  // the bubble goes again
    }
}

INSTANTIATE_TEST_SUITE_P(TextScales, FitAtScale, ::testing::ValuesIn(player_settings::kTextScales),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Turns the scale into a whole percentage, 1.5 into At150, as a test
                             // name can't hold a decimal point. Rounding keeps a product just
                             // under a whole number from losing one.
                             return "At" + std::to_string(std::lround(info.param * 100));
                         });

TEST_F(TextFit, ATallFigureKeepsTheTopOfItsHeadOnTheScreen) {
    AddFigure("tall.normal", 200, 576);
    dialogue().StartDialogue(Script("figure left tall normal\nsay 好"));
    engine::RectTransform& figure =
        *dialogue().m_imgCharaLeft->GetObject().GetComponent<engine::RectTransform>();
    // Starts at the bottom of the 720-high layout. Since y grows downwards, the smallest y seen is
    // the highest point the figure's top reached.
    float highest = 720;
    // 70 frames are a little over a second at 60 a second. Measuring before the step takes in the
    // very first frame as well, and a head that leaves the screen for a single frame is still
    // caught.
    for (int frame = 0; frame < 70; ++frame) {  // through its settling scale
        highest = std::min(highest, figure.LayoutRect().y);
        run->D().Step();
    }
    EXPECT_GE(highest, -0.5f) << "the top of the head is above the screen";
}

}  // namespace
}  // namespace lumo::test
