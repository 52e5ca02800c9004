// Windows: one-time initialisation, show/close hooks, the accessor, and list filling.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/basic/base_window.h"
#include "game/basic/widget_binding.h"
#include "tests/support/test_engine.h"

namespace {

// Takes a small list window through initialisation, closing and showing, list filling and a scene
// reload, and compares what its hooks and item callback write to a journal. BuildWindow makes the
// object tree that the binding paths name and adds the window to it last. The fixture sets the
// active scene before loading, so that W() can look the window up anew at each call.
struct Journal {
    std::vector<std::string> lines;
};

class Item : public lumo::UIItemWidgetOf<Item> {
  public:
    engine::Object* m_goIcon = nullptr;

  protected:
    void CodeGenBindMembers() override {
        // The path starts at the item's own transform, so each item gets the icon below itself and
        // not the template's.
        m_goIcon = lumo::BindWidget<engine::Object>(*transform, "m_goIcon");
    }
};

class ListWindow : public lumo::BaseWindowGeneric<ListWindow> {
  public:
    explicit ListWindow(Journal* j) : journal(j) {}
    Journal* journal;
    engine::Object* m_itemCell = nullptr;
    engine::Object* m_goList = nullptr;
    lumo::ItemList<Item> items;
    int inits = 0;

    void CodeGenBindMembers() override {
        m_itemCell = lumo::BindWidget<engine::Object>(GetObject(), "root/list/m_itemCell");
        m_goList = lumo::BindWidget<engine::Object>(GetObject(), "root/list");
    }
    void OnInit() override {
        BaseWindowGeneric::OnInit();
        ++inits;
    }
    void Fill(int count) {
        // The callback runs for newly made items, not for reused ones. The item is already in the
        // list by then, which is why its index can be looked up.
        SetListItem<Item>(items, m_itemCell, m_goList, count, [this](Item& item) {
            journal->lines.push_back("created " + std::to_string(GetListItemIndex(items, &item)) +
                                     (item.IsActive() ? " active" : " inactive"));
        });
    }

  protected:
    void OnShow() override { journal->lines.push_back("show"); }
    void OnClose() override { journal->lines.push_back("close"); }
};

void BuildWindow(engine::Scene& scene, Journal* journal) {
    engine::Object* w = scene.CreateObject("ListWindow");
    w->AddComponent<engine::Canvas>();
    engine::Object* list = scene.CreateObject("list", scene.CreateObject("root", w));
    engine::Object* cell = scene.CreateObject("m_itemCell", list);
    scene.CreateObject("m_goIcon", cell);
    w->AddComponent<ListWindow>(journal);
}

struct WindowTest : ::testing::Test {
    // Declared before the engine and so destroyed after it: windows keep a raw pointer to the
    // journal.
    Journal journal;
    lumo::test::TestEngine t;
    WindowTest() {
        lumo::ActiveScene::Set(&t.scene());
        t.engine->LoadScene([this](engine::Scene& s) { BuildWindow(s, &journal); });
    }
    ~WindowTest() override { lumo::ActiveScene::Set(nullptr); }
    ListWindow* W() { return ListWindow::I(); }
    // Hidden items stay in the list, so the result has an entry for them too, in list order.
    std::vector<bool> Visible() {
        std::vector<bool> v;
        for (auto& item : W()->items) v.push_back(item->IsActive());
        return v;
    }
};

TEST_F(WindowTest, InitRunsOnceAndShowCloseRunTheirHooksOncePerTransition) {
    ASSERT_NE(W(), nullptr);
    EXPECT_TRUE(W()->hasInit);
    W()->Init();
    EXPECT_EQ(W()->inits, 1);
    EXPECT_TRUE(W()->IsShown());
    W()->Close();
    W()->Close();
    EXPECT_FALSE(W()->IsShown());
    W()->Show();
    W()->Show();
    // The window started out shown without writing a line, and the second Close and second Show
    // add nothing, so four calls leave two lines.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"close", "show"}));
    W()->canvas->SetEnabled(false);
    EXPECT_FALSE(W()->IsShown()) << "a window shows only with its canvas on";
}

TEST_F(WindowTest, ListFillingCreatesHidesAndReusesItems) {
    W()->Fill(0);
    EXPECT_TRUE(W()->items.empty());
    EXPECT_FALSE(W()->m_itemCell->ActiveSelf()) << "the template only serves as the pattern";
    W()->Fill(5);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"created 0 active", "created 1 active", "created 2 active",
                                        "created 3 active", "created 4 active"}));
    ASSERT_EQ(W()->items.size(), 5u);
    EXPECT_NE(W()->items[0]->m_goIcon, nullptr) << "items bind their own widgets";
    EXPECT_EQ(W()->items[0]->transform->Parent(), W()->m_goList);
    // Shrinking hides the surplus and keeps it: items 2 to 4 go inactive and the list stays at
    // five. Filling with 4 then turns items 2 and 3 on again.
    W()->Fill(2);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false, false, false}));
    W()->Fill(4);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(W()->items.size(), 5u);
    EXPECT_EQ(journal.lines.size(), 5u) << "nothing new was created";
}

TEST_F(WindowTest, TheSameCountChangesNothingWhileTheLastItemIsActive) {
    W()->Fill(3);
    // Item 0 is hidden behind the list's back. With the count still 3 and the last item active,
    // the next fill leaves it hidden.
    W()->items[0]->itemObject->SetActive(false);
    W()->Fill(3);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, true}));
    // With the last item inactive the same count no longer passes as unchanged, and the fill shows
    // item 0 again as well.
    W()->items[2]->itemObject->SetActive(false);
    W()->Fill(3);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true}));
}

TEST_F(WindowTest, TheAccessorFindsTheNewWindowAfterASceneReload) {
    ListWindow* before = W();
    engine::Ref<ListWindow> old = before;
    t.engine->ReloadScene();
    t.Step();
    EXPECT_FALSE(old);
    ASSERT_NE(W(), nullptr);
    EXPECT_TRUE(W()->hasInit);
    // The counter belongs to the new window, so one initialisation gives 1, not 2.
    EXPECT_EQ(W()->inits, 1);
}

}  // namespace
