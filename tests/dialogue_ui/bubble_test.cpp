// The bubble player: bubbles and waits, the handle, the pause under a dialogue, clearing, the
// running time of a script and the lines it skips.

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

class Bubbles : public StoryTest {
  protected:
    // The live bubble copies in the column, in order (the template excluded).
    std::vector<engine::Object*> Live() {
        std::vector<engine::Object*> out;
        for (auto& child : bubble().m_rectRoot->GetObject().Children())
            if (child.get() != bubble().m_itemBubble.Get() && !child->IsDestroyPending())
                out.push_back(child.get());
        return out;
    }
    std::string ContentOf(engine::Object* o) {
        return o->Find("bg2/m_lblContent")->GetComponent<engine::Label>()->Text();
    }
};

TEST_F(Bubbles, TwoBubblesAtOnceThenTheThirdAfterTheWait) {
    AddAvatar("kavo");
    bubble().StartBubble(BubbleScript(
        "bubble kavo 卡沃 先从角落开始\nbubble lumo 露莫 好的\nwait 3\nbubble kavo 卡沃 第三个"));
    EXPECT_EQ(bubble().bubbles, 2);
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_EQ(ContentOf(Live()[0]), "先从角落开始");
    EXPECT_EQ(Live()[0]->Find("bg2/m_lblName")->GetComponent<engine::Label>()->Text(), "卡沃");
    EXPECT_NE(Live()[0]->Find("bg/m_imgHead")->GetComponent<engine::UiImage>()->Picture(), nullptr);
    // An avatar that is not in the catalogue leaves the picture empty.
    EXPECT_EQ(Live()[1]->Find("bg/m_imgHead")->GetComponent<engine::UiImage>()->Picture(), nullptr);
    YieldHandle handle = bubble().m_yieldOperationHandle;
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(handle->IsDone());
    run->Seconds(2.95);
    EXPECT_EQ(bubble().bubbles, 2);
    run->Seconds(0.1);
    EXPECT_EQ(bubble().bubbles, 3);
    EXPECT_EQ(ContentOf(Live()[2]), "第三个");
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(bubble().m_yieldOperationHandle, nullptr);
}

TEST_F(Bubbles, EachBubbleGrowsStaysShrinksAndGoesAfterFourAndAHalfSeconds) {
    bubble().StartBubble(BubbleScript("bubble kavo 卡沃 你好"));
    engine::Object* b = Live().at(0);
    EXPECT_FLOAT_EQ(b->LocalScale().x, 0);
    run->Seconds(0.5);
    EXPECT_GT(b->LocalScale().x, 0.5f);  // out-quad: more than half way at half time
    EXPECT_LT(b->LocalScale().x, 1);
    run->Seconds(0.55);
    EXPECT_FLOAT_EQ(b->LocalScale().x, 1);
    run->Seconds(1.85);  // 2.9 s: still staying
    EXPECT_FLOAT_EQ(b->LocalScale().x, 1);
    run->Seconds(1.15);  // 4.05 s: shrunk away
    EXPECT_FLOAT_EQ(b->LocalScale().x, 0);
    EXPECT_EQ(bubble().bubbles, 1);
    run->Seconds(0.5);
    EXPECT_EQ(bubble().bubbles, 0);
    EXPECT_TRUE(Live().empty());
}

TEST_F(Bubbles, TheColumnStaysOnTheRightClearOfTheBoard) {
    bubble().StartBubble(BubbleScript("bubble a A 一\nbubble b B 二\nbubble c C 三"));
    run->Seconds(1.1);
    float previousBottom = 0;
    for (engine::Object* b : Live()) {
        engine::Rect r = b->GetComponent<engine::RectTransform>()->LayoutRect();
        EXPECT_GE(r.x, 900);
        EXPECT_LE(r.x + r.w, 1280);
        EXPECT_GE(r.y, previousBottom);  // one under the other
        previousBottom = r.y + r.h;
    }
}

TEST_F(Bubbles, ALastWaitKeepsTheHandleUntilItHasPassed) {
    bubble().StartBubble(BubbleScript("bubble a A 一\nwait 2"));
    YieldHandle handle = bubble().m_yieldOperationHandle;
    run->Seconds(1.9);
    EXPECT_FALSE(handle->IsDone());
    run->Seconds(0.15);
    EXPECT_TRUE(handle->IsDone());
}

TEST_F(Bubbles, TheWaitStandsStillWhileADialogueIsShown) {
    bubble().StartBubble(BubbleScript("bubble a A 一\nwait 1\nbubble b B 二"));
    dialogue().StartDialogue(Script("say 插话"));
    run->Seconds(3);
    EXPECT_EQ(bubble().bubbles, 1);
    EXPECT_NEAR(bubble().waitTimer, 1, 1e-6);
    run->Seconds(2);  // the first bubble still ran its life out
    EXPECT_EQ(bubble().bubbles, 0);
    dialogue().Close();
    run->Seconds(1.05);
    EXPECT_EQ(bubble().bubbles, 1);
}

TEST_F(Bubbles, ClearBubbleEndsTheScriptAndLetsBubblesFinish) {
    bubble().StartBubble(BubbleScript("bubble a A 一\nwait 1\nbubble b B 二"));
    YieldHandle handle = bubble().m_yieldOperationHandle;
    run->Seconds(0.5);
    bubble().ClearBubble();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(bubble().dlg, nullptr);
    EXPECT_EQ(bubble().CollectDialogueTime(), 0);
    run->Seconds(1);
    EXPECT_EQ(bubble().bubbles, 1);  // no second bubble, and the first is still there
    run->Seconds(3.1);
    EXPECT_EQ(bubble().bubbles, 0);
}

TEST_F(Bubbles, StartingAgainEndsTheFirstHandleAndBothShareTheColumn) {
    bubble().StartBubble(BubbleScript("bubble a A 一\nwait 5", "first"));
    YieldHandle first = bubble().m_yieldOperationHandle;
    bubble().StartBubble(BubbleScript("bubble b B 二\nwait 5", "second"));
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(bubble().m_yieldOperationHandle->IsDone());
    EXPECT_EQ(bubble().bubbles, 2);
    bubble().StartBubble(nullptr);
    EXPECT_EQ(bubble().m_yieldOperationHandle, nullptr);
    EXPECT_TRUE(bubble().IsShown());
}

TEST_F(Bubbles, CollectDialogueTimeAddsTheWaitsAndTwo) {
    const std::pair<const char*, int> cases[] = {{"wait 3\nbubble a A x\nwait 4", 9},
                                                 {"bubble a A x", 2},
                                                 {"wait 10", 12},
                                                 {"wait 2\nwait x\nwait 0", 4}};
    for (auto [text, seconds] : cases) {
        SCOPED_TRACE(text);
        bubble().dlg = BubbleScript(text);  // the script as set, whatever has run of it
        EXPECT_EQ(bubble().CollectDialogueTime(), seconds);
    }
    bubble().dlg = nullptr;
    EXPECT_EQ(bubble().CollectDialogueTime(), 0);
}

TEST_F(Bubbles, LinesItCannotCarryOutAreSkippedWithOneLineEachAndTheScriptGoesOn) {
    const char* bad[] = {"shout a A 喊", "wait",    "wait x",   "wait 1.5",
                         "wait 0",       "wait -2", "bubble a", "Bubble a A 大写"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        run->E().GetLog().ClearCaptured();
        bubble().StartBubble(BubbleScript(std::string(line) + "\nbubble a A 后面的", "odd_lines"));
        EXPECT_EQ(run->CountLog("bubble script odd_lines line 1 skipped"), 1);
        EXPECT_TRUE(run->LogHas(line));
        EXPECT_EQ(bubble().index, 2);
        EXPECT_EQ(bubble().m_yieldOperationHandle, nullptr);  // ran out: done
    }
}

// 20,000 bubble lines in a row took 21 s in one frame, 100,000 took 101 s. Now the column holds
// at most kMaxBubblesShown and the rest of the run is passed over with two log lines, in linear
// time; the script goes on after its wait as usual.
TEST_F(Bubbles, AThousandsOfLinesBurstShowsAFewAndSkipsTheRestWithTwoLines) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "bubble a A 第" + std::to_string(i) + "个\n";
    text += "wait 5\nbubble a A 之后\n";
    run->E().GetLog().ClearCaptured();
    bubble().StartBubble(BubbleScript(text, "flood"));
    EXPECT_EQ(bubble().bubbles, BubbleUI::kMaxBubblesShown);
    EXPECT_EQ(Live().size(), static_cast<std::size_t>(BubbleUI::kMaxBubblesShown));
    EXPECT_EQ(run->CountLog("bubble script flood line 7 skipped (more bubbles at once than fit)"),
              1);
    EXPECT_EQ(run->CountLog("bubble script flood: 99993 more bubble lines skipped"), 1);
    EXPECT_EQ(run->CountLog("skipped"), 2);
    run->Seconds(5.1);  // the first bubbles are gone before the wait ends
    EXPECT_EQ(bubble().bubbles, 1);
    EXPECT_EQ(ContentOf(Live().back()), "之后");
}

TEST_F(Bubbles, WaitsOverAnHourAreSkippedAndTheRunningTimeCannotOverflow) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "wait 2147483647\nwait 3600\n";
    bubble().dlg = BubbleScript(text);
    EXPECT_EQ(bubble().CollectDialogueTime(), 1000 * 3600 + 2) << "the long waits count nothing";
    std::string many;
    for (int i = 0; i < 600000; ++i) many += "wait 3600\n";  // 2.16e9 seconds in all
    bubble().dlg = BubbleScript(many);
    EXPECT_EQ(bubble().CollectDialogueTime(), std::numeric_limits<int>::max());
    bubble().dlg = nullptr;
}

TEST_F(Bubbles, TheDumpShowsTheCountAndTheIndex) {
    bubble().StartBubble(BubbleScript("bubble a A 一\nbubble a A 二\nwait 3"));
    std::string text = run->E().DumpScene().dump();
    EXPECT_NE(text.find(nlohmann::json({{"bubbles", 2}, {"index", 3}}).dump()), std::string::npos);
}

}  // namespace
}  // namespace lumo::test
