// Where the panel's auto and skip buttons sit. Under mobileInput they must be where a thumb
// rests on a phone held sideways: each a fingertip on its smaller side, wholly in the lower 40 %
// of the screen, its outer side within 24 layout units of the screen's left or right edge, and
// covering no other button of the window, no text box and not the panel itself, at every text
// scale, with the longest name and a line that fills its box. With a mouse they keep their place
// astride the panel's top edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/toggle.h"
#include "game/config/player_settings.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

constexpr float kScreenW = 1280, kScreenH = 720;
constexpr float kFingertip = 82;
constexpr float kLowestShare = 0.4f;  // of the screen's height, from its bottom
constexpr float kEdgeReach = 24;

const char* const kFlowButtons[] = {"DialogueUI/root/m_goFlow/m_btnAuto",
                                    "DialogueUI/root/m_goFlow/m_btnSkip"};

// A name as long as the name box takes, and a line that fills the panel at every scale.
const std::string kLongName = "来自遥远北方雪山脚下的旅行者卡沃";
std::string FullLine() {
    std::string line;
    for (int i = 0; i < 9; ++i) line += "灯塔下的风一阵一阵地吹过来。";
    return line;
}

engine::Rect RectOf(engine::Object* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->LayoutRect() : engine::Rect{};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.5f;
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > kSlack &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > kSlack;
}

bool Below(const engine::Object& object, const engine::Object& ancestor) {
    for (const engine::Object* o = &object; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

class FlowButtonsOnAPhone : public StoryTest, public ::testing::WithParamInterface<float> {
  protected:
    SceneOptions Options() const override { return {.mobileInput = true}; }
    void SetUp() override {
        StoryTest::SetUp();
        player_settings::SetTextScale(run->E().Prefs(), GetParam());
        dialogue().StartDialogue(Script("name " + kLongName + "\nsay " + FullLine()));
        run->Seconds(1);
    }
};

TEST_P(FlowButtonsOnAPhone, EachSitsUnderAThumbClearOfTheText) {
    engine::Object* window = run->Find("DialogueUI");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run->Active("DialogueUI/root/m_goPanel"));
    const engine::Rect panel = RectOf(run->Find("DialogueUI/root/m_goPanel"));
    // The other targets of the window (not the click catcher under everything) and its texts.
    std::vector<engine::Object*> buttons, texts;
    for (engine::Button* b : run->S().FindObjectsOfType<engine::Button>(false))
        if (Below(b->GetObject(), *window)) buttons.push_back(&b->GetObject());
    for (engine::Toggle* t : run->S().FindObjectsOfType<engine::Toggle>(false))
        if (Below(t->GetObject(), *window)) buttons.push_back(&t->GetObject());
    for (engine::Label* l : run->S().FindObjectsOfType<engine::Label>(false))
        if (Below(l->GetObject(), *window) && !l->Text().empty()) texts.push_back(&l->GetObject());
    texts.push_back(run->Find("DialogueUI/root/m_goPanel/m_goName"));  // the name's box

    for (const char* path : kFlowButtons) {
        SCOPED_TRACE(path);
        engine::Object* button = run->Find(path);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());
        const engine::Rect r = RectOf(button);
        EXPECT_GE(std::min(r.w, r.h), kFingertip - 1e-3f);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, kScreenW);
        EXPECT_LE(r.y + r.h, kScreenH);
        EXPECT_GE(r.y, kScreenH * (1 - kLowestShare)) << "in the lower part of the screen";
        EXPECT_TRUE(r.x <= kEdgeReach || r.x + r.w >= kScreenW - kEdgeReach) << "by an edge";
        EXPECT_FALSE(Overlap(r, panel)) << "beside the panel, not on it";
        for (engine::Object* other : buttons) {
            const engine::Rect o = RectOf(other);
            if (other == button || (o.w >= kScreenW - 1 && o.h >= kScreenH - 1)) continue;
            EXPECT_FALSE(Overlap(r, o)) << "covers " << other->Name();
        }
        for (engine::Object* text : texts) {
            if (Below(*text, *button)) continue;  // its own caption
            EXPECT_FALSE(Overlap(r, RectOf(text))) << "covers the text " << text->Name();
        }
    }
    // The panel made its room without narrowing the line's box: every line keeps its fit.
    EXPECT_FLOAT_EQ(RectOf(run->Find("DialogueUI/root/m_goPanel/m_lblContent")).w,
                    DialogueUI::kLineBox.x);
}

TEST_P(FlowButtonsOnAPhone, TheyStillAnswerAFinger) {
    run->D().Tap(std::string_view(kFlowButtons[0]));
    run->Step(2);
    EXPECT_EQ(dialogue().flow, DialogueUI::Flow::Auto);
    run->D().Tap(std::string_view(kFlowButtons[0]));
    run->Step(2);
    EXPECT_EQ(dialogue().flow, DialogueUI::Flow::Manual) << "a second tap stops it";
    // Skip takes over from auto (and stops at once here: the line has not been read).
    run->D().Tap(std::string_view(kFlowButtons[0]));
    run->Step(2);
    run->D().Tap(std::string_view(kFlowButtons[1]));
    run->Step(2);
    EXPECT_NE(dialogue().flow, DialogueUI::Flow::Auto);
}

INSTANTIATE_TEST_SUITE_P(TextScales, FlowButtonsOnAPhone, ::testing::Values(1.0f, 1.25f, 1.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(std::lround(info.param * 100));
                         });

class FlowButtonsWithAMouse : public StoryTest {};

TEST_F(FlowButtonsWithAMouse, TheySitAstrideThePanelsTopEdgeAtItsRightEnd) {
    dialogue().StartDialogue(Script("name 卡沃\nsay 风停了。"));
    run->Seconds(1);
    const engine::Rect panel = RectOf(run->Find("DialogueUI/root/m_goPanel"));
    for (const char* path : kFlowButtons) {
        SCOPED_TRACE(path);
        const engine::Rect r = RectOf(run->Find(path));
        EXPECT_FLOAT_EQ(r.w, 104);
        EXPECT_FLOAT_EQ(r.h, 44);
        EXPECT_NEAR(r.y + r.h / 2, panel.y, 0.5f) << "astride the top edge";
        EXPECT_GT(r.x, panel.x + panel.w / 2) << "at the right end";
        EXPECT_LT(r.x + r.w, panel.x + panel.w);
    }
}

}  // namespace
}  // namespace lumo::test
