// The history: the record's cap, and the listing newest first.

#include <nlohmann/json.hpp>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/config/stores_dump.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

// Fixture for the history window. The tests fill the record directly or through a dialogue, then
// compare what the window lists.
class History : public StoryTest {
  protected:
    // Reads the texts in the order they stand in the list. The first two children are there even
    // when the record is empty, so the entries start at index 2; inactive objects are left out.
    std::vector<std::string> Listed() {
        std::vector<std::string> texts;
        engine::Object& content = *history().m_tfContent;
        for (std::size_t i = 2; i < content.ChildCount(); ++i) {
            engine::Object* o = content.Child(i);
            if (o->ActiveSelf()) texts.push_back(o->GetComponent<engine::Label>()->Text());
        }
        return texts;
    }
};

// The lines run from "0" to "100", one more than the record holds, so the oldest is dropped from
// the front.
TEST_F(History, KeepsTheLastHundredLines) {
    for (int i = 0; i < 101; ++i) history().AddContent("h", std::to_string(i));
    ASSERT_EQ(HistoryUI::historyItems.size(), 100u);
    EXPECT_EQ(HistoryUI::historyItems.front().content, "1");
    EXPECT_EQ(HistoryUI::historyItems.back().content, "100");
}

// An entry gives up to two labels, the speaker above the indented text. An empty speaker or an
// empty text gives no label at all, so these four entries make 1 + 1 + 2 + 2 = 6.
TEST_F(History, ListsNewestFirstWithColonAndIndent) {
    history().AddContent("卡沃", "第一句");
    history().AddContent("卡沃", "第二句");
    history().AddContent("", "没有名字");
    history().AddContent("旁白", "");
    history().Show();
    const std::vector<std::string> expected = {"旁白：",     "    没有名字", "卡沃：",
                                               "    第二句", "卡沃：",       "    第一句"};
    EXPECT_EQ(Listed(), expected);
    EXPECT_FALSE(history().m_lblHeader->GetObject().ActiveSelf());
    EXPECT_FALSE(history().m_lblContent->GetObject().ActiveSelf());

    run->Step();
    history().Close();
    // Showing the window again must rebuild the same list, not add to it; the child count is taken
    // after a frame.
    history().Show();
    run->Step();
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(history().m_tfContent->ChildCount(), 2u + expected.size());  // no leftovers
}

// Only the two fixed children remain, which is what Listed() relies on when it starts at index 2.
TEST_F(History, AnEmptyRecordListsNothing) {
    history().Show();
    run->Step();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(history().m_tfContent->ChildCount(), 2u);
}

TEST_F(History, TheCloseButtonClosesIt) {
    history().Show();
    run->Step();
    ASSERT_TRUE(run->D().Click("HistoryUI/root/m_btnClose"));
    EXPECT_FALSE(history().IsShown());
}

// Thirty wrapped entries are taller than the view, which gives the wheel something to scroll. The
// list opens at position 0, with the newest entry on top.
TEST_F(History, LongLinesWrapAndTheWheelScrollsAnywhereOnTheWindow) {
    for (int i = 0; i < 30; ++i)
        history().AddContent(
            "露莫", "这是一句很长很长的台词，长到在历史记录的面板里也要折成两行才能放得下，第" +
                        std::to_string(i) + "句。");
    history().Show();
    run->Step();
    engine::Object& content = *history().m_tfContent;
    // Child 2 is the newest entry's speaker and child 3 its text, the label that has to wrap.
    auto* line = content.Child(3)->GetComponent<engine::Label>();
    auto* lineRect = line->GetObject().GetComponent<engine::RectTransform>();
    EXPECT_GT(lineRect->SizeDelta().y, 50);  // two lines tall
    auto* scroll = content.GetComponentInParent<engine::ScrollView>();
    ASSERT_GT(scroll->MaxScroll(), 0);
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 0);
    run->D().Move({640, 360});  // over the list
    run->D().Wheel(-2);
    const float overList = scroll->ScrollPosition();
    EXPECT_GT(overList, 0);
    run->D().Move({60, 60});  // outside the panel, still on the window
    run->D().Wheel(-2);
    EXPECT_GT(scroll->ScrollPosition(), overList);
}

// The line enters the record as its typing starts, so no frame is needed before the reload. The
// window is fetched anew through I() and set up with Init() before it is shown, while the static
// record keeps its entry.
TEST_F(History, TheDialoguePlayerFillsItAndTheRecordSurvivesAReload) {
    dialogue().StartDialogue(Script("name 卡沃\nsay 记得我"));
    run->E().ReloadScene();
    run->Step();
    ASSERT_NE(HistoryUI::I(), nullptr);
    ASSERT_EQ(HistoryUI::historyItems.size(), 1u);
    HistoryUI::I()->Init();
    HistoryUI::I()->Show();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"卡沃：", "    记得我"}));
}

// The dump keeps the order of the record, the reverse of the window's, and keeps an empty header
// as an empty string.
TEST_F(History, TheStoresDumpShowsTheRecordOldestFirst) {
    // Has to come before DumpScene, which is where "stores" is read from.
    RegisterStoresDump(run->E());
    history().AddContent("卡沃", "先说");
    history().AddContent("", "后说");
    const nlohmann::json stores = run->E().DumpScene().at("stores");
    const nlohmann::json expected = nlohmann::json::array(
        {{{"header", "卡沃"}, {"content", "先说"}}, {{"header", ""}, {"content", "后说"}}});
    EXPECT_EQ(stores.at("history"), expected);
}

}  // namespace
}  // namespace lumo::test
