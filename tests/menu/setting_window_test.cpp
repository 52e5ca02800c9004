// The settings window in the real game scene: every row of the table sits on its page inside
// the panel, can be scrolled to and answers a click the way its control promises, with a mouse
// and under mobileInput; the tabs change the page and the window reopens on it.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/key.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/menu/setting_look.h"
#include "game/menu/setting_rows.h"
#include "game/menu/setting_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/recording_accessibility.h"

namespace lumo::test {
namespace {

// Checks the settings window against the game's own tables of pages and rows, using laid-out
// rectangles and real clicks. The helpers turn a table entry into a scene object, scroll it into
// view and measure it; the tests then click the measured spot and compare the control with the
// value read back from the engine. The window is already open when a test body starts, and Escape
// closes or opens it from there. Layout is settled by running a frame, so a rectangle is measured
// after a step and not straight after a scroll. The whole suite runs twice, with mobileInput off
// and on.
engine::Rect RectOf(engine::Object* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->LayoutRect() : engine::Rect{};
}

// Edges may stick out by half a unit, which absorbs rounding in the layout: with an outer right
// edge at 100, an inner one at 100.4 passes and one at 100.6 fails. Width and height must be
// positive, so the empty rectangle RectOf gives for a missing object never counts as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.w > 0 && inner.h > 0 && inner.x >= outer.x - kSlack &&
           inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

engine::Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

class SettingWindow : public ::testing::TestWithParam<bool> {
  protected:
    SettingWindow() : run(SceneOptions{.mobileInput = GetParam()}) {}
    void SetUp() override {
        run.Boot();
        run.D().PressKey(engine::Key::Escape);
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on an
        // open window.
        ASSERT_TRUE(SettingUI::I()->IsShown());
    }
    engine::Object* Window(const std::string& path) { return run.Find("SettingUI/" + path); }
    engine::Object* PageObject(const SettingPageInfo& info) {
        return Window("root/bg/content/pages/" + SettingPageObject(info));
    }
    // Gives a pointer into the page table, or null when no page there matches the row's.
    const SettingPageInfo* PageOf(const SettingRow& row) {
        for (const SettingPageInfo& info : SettingPages())
            if (info.page == row.page) return &info;
        return nullptr;
    }
    // Scrolls the row's page until the row is in view, and gives the page's rectangle.
    engine::Rect BringIntoView(const SettingRow& row) {
        // The row must belong to a listed page, since the result of PageOf is used unchecked; the
        // caller asserts this beforehand.
        engine::Object* page = PageObject(*PageOf(row));
        auto* scroll = page->GetComponent<engine::ScrollView>();
        // Rectangles are measured from the top of the page, so a scroll left over from an earlier
        // row would falsify the distance worked out below.
        scroll->SetScrollPosition(0);
        run.Step();
        const engine::Rect view = RectOf(page);
        const engine::Rect rowRect = RectOf(Window(SettingControlPath(row))->Parent());
        // Scrolls by just the part that hangs below the view. With a view from 100 to 500 and a
        // row from 560 to 600, the position becomes 100 and the row ends on the view's lower edge.
        if (rowRect.y + rowRect.h > view.y + view.h)
            scroll->SetScrollPosition(rowRect.y + rowRect.h - (view.y + view.h));
        run.Step();
        return view;
    }
    // Closes and opens the window again, as a player would after the device changed.
    void Reopen() {
        // The first press closes the window and the second opens it, so this must be called while
        // the window is open.
        run.D().PressKey(engine::Key::Escape);
        run.D().PressKey(engine::Key::Escape);
        ASSERT_TRUE(SettingUI::I()->IsShown());
    }
    RecordingAccessibility device;  // outlives the run that may hold it
    GameRun run;
};

// Driven by the row table: a new row of a known control kind is tested without a change here.
TEST_P(SettingWindow, EveryRowSitsOnItsPageAndAnswersAClick) {
    // With the browser's accessibility side every row is offered.
    run.E().AttachAccessibility(&device);
    Reopen();
    const engine::Rect panel = RectOf(Window("root/bg"));
    EXPECT_TRUE(Inside(panel, {0, 0, 1280, 720}));
    for (const SettingRow& row : SettingRows()) {
        SCOPED_TRACE(std::string(row.name));
        const SettingPageInfo* info = PageOf(row);
        ASSERT_NE(info, nullptr);
        run.Click("SettingUI/root/bg/content/tabs/" + SettingTabObject(*info));
        EXPECT_EQ(SettingUI::I()->CurrentPage(), row.page);
        for (const SettingPageInfo& other : SettingPages()) {
            // A listed page may have no object in the scene; it is passed over.
            if (engine::Object* page = PageObject(other)) {
                EXPECT_EQ(page->ActiveSelf(), other.page == row.page) << other.name;
            }
        }
        const engine::Rect view = BringIntoView(row);
        engine::Object* control = Window(SettingControlPath(row));
        ASSERT_NE(control, nullptr);
        const engine::Rect at = RectOf(control);
        EXPECT_TRUE(Inside(at, view)) << "in view on its page";
        EXPECT_TRUE(Inside(RectOf(control->Parent()->Find("caption")), view));
        // Read before the click, as each kind of control below is judged by how it departs from
        // this value.
        const float before = row.read(run.E());
        switch (row.control) {
            case SettingControl::Slider: {
                auto* slider = control->GetComponent<engine::Slider>();
                EXPECT_EQ(slider->Value(), before) << "opens on the stored value";
                // A click a third of the way along (or two thirds, when it stands near there).
                const float t = (before - row.min) / (row.max - row.min) < 0.5f ? 0.7f : 0.3f;
                // The click lands on the other half of the track, at least a fifth of its length
                // from the stored value. With a range of 0 to 10 and a stored 8, the fraction is
                // 0.8, t becomes 0.3 and the value should fall to about 3.
                const engine::Rect track = slider->TrackRect();
                run.D().Click({track.x + track.w * t, track.y + track.h / 2});
                EXPECT_NE(slider->Value(), before);
                EXPECT_EQ(row.read(run.E()), slider->Value()) << "applied at once";
                break;
            }
            case SettingControl::Switch: {
                auto* toggle = control->GetComponent<engine::Toggle>();
                // Switches are stored as floats, with 0.5 as the border between off and on.
                EXPECT_EQ(toggle->IsOn(), before >= 0.5f);
                run.D().Click(Centre(at));
                EXPECT_NE(toggle->IsOn(), before >= 0.5f);
                EXPECT_EQ(row.read(run.E()), toggle->IsOn() ? 1.0f : 0.0f);
                break;
            }
            case SettingControl::Choice: {
                // Picks an option that is not the current one: 0 leads to 1, and 1 or anything
                // higher leads to 0.
                const int other = before < 0.5f ? 1 : 0;
                engine::Object* option = control->Find(SettingChoiceOptionObject(other));
                ASSERT_NE(option, nullptr);
                EXPECT_TRUE(Inside(RectOf(option), view));
                run.D().Click(Centre(RectOf(option)));
                EXPECT_EQ(row.read(run.E()), static_cast<float>(other));
                EXPECT_TRUE(option->GetComponent<engine::Toggle>()->IsOn());
                // Choosing it again keeps it.
                run.D().Click(Centre(RectOf(option)));
                // A plain switch would have gone off at the second click; an option of a choice
                // must stay on.
                EXPECT_TRUE(option->GetComponent<engine::Toggle>()->IsOn());
                EXPECT_EQ(row.read(run.E()), static_cast<float>(other));
                break;
            }
        }
    }
}

// Lines can be read aloud only where the device has a voice (the browser build): elsewhere the
// switch is not shown, and the next row takes its place.
TEST_P(SettingWindow, ARowTheDeviceCannotCarryOutIsNotShown) {
    const SettingRow* speak = FindSettingRow("SpeakLines");
    const SettingRow* next = FindSettingRow("InstantMoves");
    ASSERT_NE(speak, nullptr);
    ASSERT_NE(next, nullptr);
    const SettingPageInfo* comfort = PageOf(*speak);
    // The row's own page has to be open, or the row would count as inactive merely because its
    // page is.
    run.Click("SettingUI/root/bg/content/tabs/" + SettingTabObject(*comfort));
    engine::Object* speakRow = Window(SettingRowPath(*speak));
    // A row that is not offered still exists in the scene and is just inactive. The same pointer
    // is used after the reopening, so the window must keep its row objects.
    ASSERT_NE(speakRow, nullptr);
    EXPECT_FALSE(speakRow->ActiveInHierarchy()) << "no voice on the desktop";
    const float nextWithout = RectOf(Window(SettingRowPath(*next))).y;

    run.E().AttachAccessibility(&device);
    Reopen();
    EXPECT_TRUE(speakRow->ActiveInHierarchy()) << "offered where the device can speak";
    // y grows downwards, so a larger value means the next row was pushed down.
    EXPECT_GT(RectOf(Window(SettingRowPath(*next))).y, nextWithout) << "the row takes its room";
    run.D().Click(Centre(RectOf(Window(SettingControlPath(*speak)))));
    // The fallback is 0, so a switch that was never stored fails here.
    EXPECT_EQ(run.E().Prefs().GetFloat("speak_lines", 0), 1) << "stored under its key";
    run.E().AttachAccessibility(nullptr);
}

TEST_P(SettingWindow, TheWindowsButtonsAndTabsSitInsideThePanelBesideThePages) {
    const engine::Rect panel = RectOf(Window("root/bg"));
    const engine::Rect pages = RectOf(Window("root/bg/content/pages"));
    const float least = GetParam() ? 82 : 44;  // a finger's size under mobileInput
    for (const char* name : {"m_btnHistory", "m_btnMainUI", "m_btnClose"}) {
        SCOPED_TRACE(name);
        const engine::Rect button = RectOf(Window(std::string("root/bg/content/") + name));
        EXPECT_TRUE(Inside(button, panel));
        EXPECT_GE(button.y, pages.y + pages.h) << "under the pages";
        EXPECT_GE(button.h, least);
    }
    for (const SettingPageInfo& info : SettingPages()) {
        engine::Object* tab = Window("root/bg/content/tabs/" + SettingTabObject(info));
        if (!tab) continue;
        const engine::Rect rect = RectOf(tab);
        EXPECT_TRUE(Inside(rect, panel)) << info.name;
        EXPECT_LE(rect.y + rect.h, pages.y) << "over the pages";
        EXPECT_GE(rect.h, least);
    }
}

TEST_P(SettingWindow, TheWindowReopensOnThePageItWasLeftOn) {
    // The second page, because a window that fell back to its first page would go unnoticed if
    // that were the one used.
    const SettingPageInfo& reading = SettingPages()[1];
    run.Click("SettingUI/root/bg/content/tabs/" + SettingTabObject(reading));
    run.D().PressKey(engine::Key::Escape);
    ASSERT_FALSE(SettingUI::I()->IsShown());
    run.D().PressKey(engine::Key::Escape);
    EXPECT_EQ(run.StateOf("SettingUI")["page"], std::string(reading.name));
    EXPECT_TRUE(PageObject(reading)->ActiveSelf());
}

// False gives the name Mouse and true gives Finger, so a failing test tells which input it ran
// under.
INSTANTIATE_TEST_SUITE_P(Input, SettingWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Finger") : std::string("Mouse");
                         });

}  // namespace
}  // namespace lumo::test
