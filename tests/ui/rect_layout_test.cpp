// Where rectangles land on the layout: anchors, pivots, sizes and scales relative to the parent,
// vertical layout groups, and scroll views.

#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using namespace engine;

// Compares with a small tolerance, because the rectangles come from float arithmetic on anchors,
// pivots and scales.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
    EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

// Anchors and pivot are fractions with y up, and position and sizeDelta are layout units with y
// up. Only the expected rectangle is measured from the top, so signs of y differ between input and
// result.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // layout, y down
};
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectOnCanvas : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectOnCanvas, LandsWhereTheAnchorsSay) {
    const RectCase& c = GetParam();
    Object* o = scene().CreateObject("o", MakeCanvas(scene(), "ui"));
    // The constructor takes the size before the pivot, while RectCase lists the pivot first. All
    // are Vec2, so a swapped pair would still compile.
    auto* rt = o->AddComponent<RectTransform>(c.anchorMin, c.anchorMax, c.sizeDelta, c.pivot);
    rt->SetAnchoredPosition(c.position);
    ExpectRect(rt->LayoutRect(), c.expected);
}

// The canvas is 1280 x 720. "centre" puts the pivot at (640, 360) and takes off half the size,
// giving (590, 335). "bottomRightPivot" has its right edge at 1280 - 10 = 1270 and its bottom edge
// at 720 - 10 = 710, so its corner is (1220, 660). In "stretched" the size delta is added to the
// canvas size: 1280 - 40 = 1240 and 720 - 20 = 700.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectOnCanvas,
    ::testing::Values(
        RectCase{"centre",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 50},
                 {590, 335, 100, 50}},
        // y up: a positive anchored y moves the rectangle towards the top of the screen.
        RectCase{"up",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {10, 100},
                 {100, 50},
                 {600, 235, 100, 50}},
        RectCase{"topLeft", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 40}, {20, 30, 200, 40}},
        RectCase{
            "bottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {1220, 660, 50, 50}},
        RectCase{
            "stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        RectCase{"topBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1280, 80}}),
    [](const auto& info) { return info.param.name; });

// Rectangles under their parents and the letterbox.
using RectLayout = UiTest;

TEST_F(RectLayout, ChildrenAreRelativeToTheirParentAndFollowItsScale) {
    Object* canvas = MakeCanvas(scene(), "ui");
    Object* panel = MakeRect(scene(), canvas, "panel", {100, 100, 400, 200});
    Object* child = MakeRect(scene(), panel, "child", {10, 20, 100, 50});
    auto* stretch = scene().CreateObject("fill", panel)->AddComponent<RectTransform>();
    stretch->Stretch(5, 10, 15, 20);  // left, bottom, right, top
    ExpectRect(child->GetComponent<RectTransform>()->LayoutRect(), {110, 120, 100, 50});
    // The margins come off the 400 x 200 panel at (100, 100): x is 100 + 5, y is 100 + 20 from the
    // top margin, the width is 400 - 5 - 15 = 380 and the height 200 - 10 - 20 = 170.
    ExpectRect(stretch->LayoutRect(), {105, 120, 380, 170});

    // Scaling the panel by 2 around its pivot (its top-left corner) doubles what is inside.
    panel->SetLocalScale({2, 2, 1});
    ExpectRect(panel->GetComponent<RectTransform>()->LayoutRect(), {100, 100, 800, 400});
    // The child's offset doubles along with its size: 100 + 2 * 10 = 120 and 100 + 2 * 20 = 140.
    ExpectRect(child->GetComponent<RectTransform>()->LayoutRect(), {120, 140, 200, 100});
}

TEST_F(RectLayout, SizeWithCurrentAnchorsKeepsStretchingAnchors) {
    Object* canvas = MakeCanvas(scene(), "ui");
    Object* panel = MakeRect(scene(), canvas, "panel", {0, 0, 400, 200});
    auto* rt = scene().CreateObject("bar", panel)->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    // The anchors span the panel's 400 units, so the delta holds the difference, 300 - 400 = -100.
    // Vertically both anchors are at 0.5, so the delta there would be the height itself.
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, -100);
    EXPECT_FLOAT_EQ(rt->Size().x, 300);
    EXPECT_FLOAT_EQ(rt->Size().y, 30);
}

// A list 300 wide at (100, 50) with three items of heights 40, 60 and 25. Its own height starts at
// 0, so a height found later comes from the group. SetUp does not lay the items out: each test has
// to trigger that after making its changes.
class LayoutGroupTest : public UiTest {
  protected:
    void SetUp() override {
        Object* canvas = MakeCanvas(scene(), "ui");
        Object* list = MakeRect(scene(), canvas, "list", {100, 50, 300, 0});
        // The spacing is 10, and the padding goes left, right, top, bottom, as the expected
        // rectangles below show.
        group_ = list->AddComponent<VerticalLayoutGroup>(10.0f, Padding{5, 15, 20, 30});
        for (float h : {40.0f, 60.0f, 25.0f})
            items_.push_back(MakeRect(scene(), list, "item", {0, 0, 80, h}));
    }
    Rect ItemRect(int i) { return items_[i]->GetComponent<RectTransform>()->LayoutRect(); }
    VerticalLayoutGroup* group_ = nullptr;
    std::vector<Object*> items_;
};

TEST_F(LayoutGroupTest, RebuildStacksChildrenAndFitsTheHeight) {
    group_->RebuildImmediate();
    // The first item starts at 100 + 5 across and 50 + 20 down. The items were made 80 wide and
    // are widened to 300 - 5 - 15 = 280. Each next one starts a spacing below the last: 70 + 40 +
    // 10 = 120, then 120 + 60 + 10 = 190.
    ExpectRect(ItemRect(0), {105, 70, 280, 40});
    ExpectRect(ItemRect(1), {105, 120, 280, 60});
    ExpectRect(ItemRect(2), {105, 190, 280, 25});
    // 20 top + 40 + 10 + 60 + 10 + 25 + 30 bottom
    EXPECT_FLOAT_EQ(group_->ContentHeight(), 195);
    EXPECT_FLOAT_EQ(group_->GetObject().GetComponent<RectTransform>()->Size().y, 195);
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoRoomAndAlignmentPlacesNarrowChildren) {
    items_[1]->SetActive(false);
    group_->SetControlChildWidth(false);
    group_->SetChildAlignment(HorizontalAlign::Right);
    group_->RebuildImmediate();
    // With its width left alone, an item keeps its 80 units and ends at the right padding: 100 +
    // 300 - 15 - 80 = 305. The third item moves up to 120, with a single spacing after the first.
    ExpectRect(ItemRect(0), {305, 70, 80, 40});
    ExpectRect(ItemRect(2), {305, 120, 80, 25});
    EXPECT_FLOAT_EQ(group_->ContentHeight(), 20 + 40 + 10 + 25 + 30);
    group_->SetChildAlignment(HorizontalAlign::Center);
    group_->RebuildImmediate();
    // Centred in the 280 between the paddings: 105 + (280 - 80) / 2 = 205.
    EXPECT_FLOAT_EQ(ItemRect(0).x, 205);
}

TEST_F(LayoutGroupTest, ACanvasThatDrawsOrRoutesThePointerRebuildsOnItsOwn) {
    items_[0]->GetComponent<RectTransform>()->SetSizeDelta({80, 100});
    std::vector<UiNode> nodes;
    // The collected nodes are not looked at. The call is here because it lays the groups out, with
    // no RebuildImmediate in this test. The first item is now 100 tall, so the second starts at 70
    // + 100 + 10 = 180.
    engine().Ui().Collect(nodes);
    ExpectRect(ItemRect(1), {105, 180, 280, 60});
}

// A 300 x 200 view at (100, 100) over ten buttons of height 50, stacked without gaps. Button i
// counts into clicks_[i] and starts at layout y 100 + 50 * i minus the scroll position.
class ScrollTest : public UiTest {
  protected:
    void SetUp() override {
        Object* canvas = MakeCanvas(scene(), "ui");
        UiImage* view = MakeImage(scene(), canvas, "view", {100, 100, 300, 200}, Color::White());
        Object* content = scene().CreateObject("content", &view->GetObject());
        content_ = content->AddComponent<RectTransform>();
        // Anchored along the view's top edge with the pivot at the top, so the content keeps its
        // top in place and grows downwards when the group sets its height.
        content_->SetAnchors({0, 1}, {1, 1});
        content_->SetPivot({0.5f, 1});
        content_->SetSizeDelta({0, 0});
        content->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 10; ++i)
            CountingButton(content, "item" + std::to_string(i), {0, 0, 0, 50}, clicks_[i]);
        content->GetComponent<VerticalLayoutGroup>()->RebuildImmediate();
        scroll_ = view->GetObject().AddComponent<ScrollView>();
        scroll_->SetContent(content_);
    }
    RectTransform* content_ = nullptr;
    ScrollView* scroll_ = nullptr;
    int clicks_[10] = {};
};

TEST_F(ScrollTest, TheWheelScrollsWithinTheContentsEnds) {
    EXPECT_FLOAT_EQ(scroll_->MaxScroll(), 300);  // 10 * 50 inside 200
    // SetUp adds no mask itself, so this one has to come with the scroll view.
    EXPECT_NE(scroll_->GetObject().GetComponent<RectMask>(), nullptr);
    t.driver->Move({200, 200});
    t.driver->Wheel(-2);  // towards the player: further down the list
    // One wheel step moves 40 units, so two give 80. The huge step stops at the end, 300, and
    // three steps back give 300 - 120 = 180.
    EXPECT_FLOAT_EQ(scroll_->ScrollPosition(), 80);
    t.driver->Wheel(-100);
    EXPECT_FLOAT_EQ(scroll_->ScrollPosition(), 300);
    EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 0);
    t.driver->Wheel(3);
    EXPECT_FLOAT_EQ(scroll_->ScrollPosition(), 180);
    t.driver->Move({600, 200});
    t.driver->Wheel(3);  // not over the view
    EXPECT_FLOAT_EQ(scroll_->ScrollPosition(), 180);
}

TEST_F(ScrollTest, ItemsOutsideTheViewportAreClippedAndScrolledOnesClick) {
    // Item 5 starts 250 below the top of the view: hidden until scrolled.
    t.driver->Click({200, 100 + 250 + 25});
    EXPECT_EQ(clicks_[5], 0);
    // Item 5 moves up from 250 to 50 below the view's top, so the next click, 25 further down,
    // hits its middle.
    scroll_->SetScrollPosition(200);
    t.driver->Click({200, 100 + 50 + 25});
    EXPECT_EQ(clicks_[5], 1);
}

TEST_F(ScrollTest, ADragScrollsAndCancelsTheButtonItStartedOn) {
    // Item 3 covers y 250 to 300 before scrolling. As the content follows the pointer, the release
    // at y 160 is on the same item again, so the zero counts come from the drag and not from a
    // release elsewhere.
    Down({200, 260});    // on item 3
    MoveTo({200, 255});  // a small wobble is still a press
    EXPECT_FLOAT_EQ(scroll_->ScrollPosition(), 0);
    MoveTo({200, 160});  // up by 100: the content follows
    // Measured from the press, 260 - 160 = 100, with the first wobble of 5 included.
    EXPECT_NEAR(scroll_->ScrollPosition(), 100, 1e-3);
    Up({200, 160});
    for (int c : clicks_) EXPECT_EQ(c, 0);
    TouchDown({200, 200});
    TouchMove({200, 150});
    TouchUp({200, 150});
    EXPECT_NEAR(scroll_->ScrollPosition(), 150, 1e-3);
    // A plain tap still clicks the item under it.
    t.driver->Tap({200, 125});
    // At scroll 150 the tap at y 125 is 25 + 150 = 175 into the content, which is within item 3
    // (150 to 200).
    EXPECT_EQ(clicks_[3], 1);
}

TEST_F(RectLayout, PointerCoordinatesAreMappedThroughTheLetterbox) {
    Viewport& v = engine().GetViewport();
    v.Resize({1000, 1000}, {1000, 1000});
    // 1280 x 720 shown at 1000 x 562.5, centred: bars of 218.75 above and below.
    ExpectRect(v.OutputRect(), {0, 218.75f, 1000, 562.5f});
    EXPECT_FLOAT_EQ(v.WindowToLayout({500, 500}).x, 640);
    EXPECT_FLOAT_EQ(v.WindowToLayout({500, 500}).y, 360);
    EXPECT_FLOAT_EQ(v.WindowToLayout({0, 218.75f}).y, 0);
    EXPECT_FLOAT_EQ(v.WindowToLayout({1000, 781.25f}).x, 1280);

    int clicks = 0;
    CountingButton(MakeCanvas(scene(), "ui"), "b", {0, 0, 1280, 100}, clicks);
    // Events carry window coordinates. This one is built by hand because the fixture's helpers
    // take layout points and convert them, which would hide the mapping tested here.
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::PointerDown;
    e.position = {500, 230};  // just below the top bar: layout y = 11.25 * 1.28
    engine().PushEvent(e);
    t.Step();
    e.type = platform::InputEvent::Type::PointerUp;
    engine().PushEvent(e);
    t.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(engine().Input().PointerPosition().y, 14.4f, 0.01f);
    // The bar above is outside the layout: nothing is there to click.
    e.position = {500, 100};
    e.type = platform::InputEvent::Type::PointerDown;
    engine().PushEvent(e);
    t.Step();
    EXPECT_FALSE(engine().IsPointerOverWidget());
}

}  // namespace
}  // namespace lumo::test
