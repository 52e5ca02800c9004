// Which widget a press reaches: only the topmost one that takes clicks, through graphics that
// do not, and the world only when no widget is under the pointer; a cover that a key shows in the
// frame of the click is already in front of it.

#include <gtest/gtest.h>

#include "engine/input/key.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using namespace engine;

// kBox covers x 100 to 300 and y 100 to 180 of the layout, and kInside is its centre. Tests that
// move or resize the box must keep that point inside it.
constexpr Rect kBox{100, 100, 200, 80};
constexpr Vec2 kInside{200, 140};

struct CanvasOrderCase {
    int firstOrder;
    int secondOrder;
    int expectFirst;
    int expectSecond;
};
// "First5Second1", "FirstMinus3SecondMinus4".
std::string CanvasOrderName(const CanvasOrderCase& c) {
    // The sign is spelled out because GoogleTest accepts only letters, digits and underscores in a
    // parameter name: -3 becomes "Minus3". The names must also be unique within the suite, so two
    // cases with the same pair of orders would clash.
    auto order = [](int o) { return (o < 0 ? "Minus" : "") + std::to_string(o < 0 ? -o : o); };
    return "First" + order(c.firstOrder) + "Second" + order(c.secondOrder);
}
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const CanvasOrderCase& c, std::ostream* os) {
    *os << CanvasOrderName(c);
}

class CanvasOrder : public UiTest, public ::testing::WithParamInterface<CanvasOrderCase> {};

TEST_P(CanvasOrder, OnlyTheHigherCanvasGetsTheClick) {
    const CanvasOrderCase c = GetParam();
    int first = 0, second = 0;
    // Both buttons have the same rectangle and no other difference in geometry, so only the order
    // of their canvases can decide who gets the click.
    CountingButton(MakeCanvas(scene(), "a", c.firstOrder), "b", kBox, first);
    CountingButton(MakeCanvas(scene(), "c", c.secondOrder), "b", kBox, second);
    t.driver->Click(kInside);
    EXPECT_EQ(first, c.expectFirst);
    EXPECT_EQ(second, c.expectSecond);
}

// Equal orders fall back to scene order: the later canvas is drawn last, so it is in front.
INSTANTIATE_TEST_SUITE_P(Orders, CanvasOrder,
                         ::testing::Values(CanvasOrderCase{5, 1, 1, 0}, CanvasOrderCase{1, 5, 0, 1},
                                           CanvasOrderCase{-3, -4, 1, 0},
                                           CanvasOrderCase{2, 2, 0, 1}),
                         [](const auto& info) { return CanvasOrderName(info.param); });

// Which widget, or the world, a click reaches.
using PointerRouting = UiTest;

TEST_F(PointerRouting, OnOneCanvasTheLaterDrawnButtonWins) {
    int under = 0, over = 0;
    Object* canvas = MakeCanvas(scene(), "ui");
    CountingButton(canvas, "under", kBox, under);
    // This one covers x 150 to 350 and y 120 to 200, so kInside lies in both buttons, while (110,
    // 110) further down lies only in the first.
    CountingButton(canvas, "over", {150, 120, 200, 80}, over);
    t.driver->Click(kInside);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Where only the lower one lies, it gets the click.
    t.driver->Click({110, 110});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(PointerRouting, ChildrenDrawAfterTheirParentSoAChildButtonIsInFront) {
    int parent = 0, child = 0;
    Object* canvas = MakeCanvas(scene(), "ui");
    Button* p = CountingButton(canvas, "panel", {0, 0, 600, 400}, parent);
    // Rectangles are relative to the parent. The panel starts at the layout's origin, so kBox
    // keeps its place on screen and kInside still hits it.
    CountingButton(&p->GetObject(), "inner", kBox, child);
    t.driver->Click(kInside);
    EXPECT_EQ(child, 1);
    EXPECT_EQ(parent, 0);
}

TEST_F(PointerRouting, AnImageThatTakesNoClicksLetsThemThrough) {
    int clicks = 0;
    Object* canvas = MakeCanvas(scene(), "ui");
    CountingButton(canvas, "button", kBox, clicks);
    // Made after the button on the same canvas, so it is drawn in front, and it fills the 1280 x
    // 720 layout. Only its raycast flag decides whether the button below can be reached.
    UiImage* cover = MakeImage(scene(), canvas, "cover", {0, 0, 1280, 720}, Color(0, 0, 0, 0.5f));
    cover->SetRaycastTarget(false);
    t.driver->Click(kInside);
    EXPECT_EQ(clicks, 1);
    // The same cover taking clicks swallows them.
    cover->SetRaycastTarget(true);
    t.driver->Click(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ALabelOnAButtonPassesItsClickToTheButton) {
    int clicks = 0;
    Object* canvas = MakeCanvas(scene(), "ui");
    Button* b = CountingButton(canvas, "button", kBox, clicks);
    // The label is as large as the button, so no point of the button is free of it and the click
    // has to pass through the label.
    Label* label = MakeLabel(scene(), &b->GetObject(), "text", {0, 0, 200, 80}, "确定");
    label->SetRaycastTarget(true);  // even a label that takes clicks hands them to its button
    t.driver->Click(kInside);
    EXPECT_EQ(clicks, 1);
}

// Counts the presses its collider receives from the world.
struct PressProbe : ComponentOf<PressProbe> {
    // Points at a counter of the test, which this component does not own. The counter must outlive
    // the probe, and OnPointerPress follows the pointer without checking it.
    int* presses = nullptr;
    explicit PressProbe(int* p) : presses(p) {}
    void OnPointerPress() override { ++*presses; }
};

TEST_F(PointerRouting, TheWorldIsPressedOnlyWhereNoWidgetTakesTheClick) {
    int presses = 0, clicks = 0;
    scene().CreateObject("camera")->AddComponent<Camera>();
    Object* box = scene().CreateObject("box");
    box->AddComponent<BoxCollider2D>()->size = {20, 20};  // covers the whole view
    box->AddComponent<PressProbe>(&presses);
    Object* canvas = MakeCanvas(scene(), "ui");
    CountingButton(canvas, "button", kBox, clicks);
    UiImage* label = MakeImage(scene(), canvas, "deco", {600, 300, 100, 100}, Color::White());
    label->SetRaycastTarget(false);

    // Outside both the button and the image, so the press goes to the collider. The second click
    // at (650, 350) is inside the image, which spans x 600 to 700 and y 300 to 400, and still
    // raises the count to 2. The third lands on the button and leaves it at 2.
    t.driver->Click({900, 500});
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(engine().IsPointerOverWidget());
    t.driver->Click({650, 350});  // a graphic that takes no clicks does not hide the world
    EXPECT_EQ(presses, 2);
    t.driver->Click(kInside);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine().IsPointerOverWidget());
}

TEST_F(PointerRouting, AClickIsAPressAndAReleaseBothOnTheButton) {
    int clicks = 0;
    CountingButton(MakeCanvas(scene(), "ui"), "b", kBox, clicks);
    // Each helper runs a frame, so press, move and release are handled one after another. The
    // point (700, 600) is outside kBox, and the three rounds share one counter that must stay 0
    // until the last.
    Down(kInside);
    MoveTo({700, 600});
    Up({700, 600});
    EXPECT_EQ(clicks, 0) << "released outside";
    Down({700, 600});
    MoveTo(kInside);
    Up(kInside);
    EXPECT_EQ(clicks, 0) << "pressed outside";
    Down(kInside);
    MoveTo({700, 600});
    // The release is at another point than the press, but still within kBox: what counts is the
    // button under both, not the distance between them.
    MoveTo({110, 110});  // wandering off and back still counts
    Up({110, 110});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ATapClicksLikeAMouseAndLeavesNoHover) {
    int clicks = 0;
    Button* b = CountingButton(MakeCanvas(scene(), "ui"), "b", kBox, clicks);
    t.driver->Tap(kInside);
    EXPECT_EQ(clicks, 1);
    // A mouse resting here would leave the button highlighted. A lifted finger points at nothing,
    // so the state has to return to Normal.
    EXPECT_EQ(b->CurrentState(), Selectable::State::Normal);
}

TEST_F(PointerRouting, ADisabledButtonIgnoresClicksButStillCoversTheWorld) {
    int presses = 0, clicks = 0;
    scene().CreateObject("camera")->AddComponent<Camera>();
    Object* box = scene().CreateObject("box");
    box->AddComponent<BoxCollider2D>()->size = {20, 20};
    box->AddComponent<PressProbe>(&presses);
    Button* b = CountingButton(MakeCanvas(scene(), "ui"), "b", kBox, clicks);
    b->SetInteractable(false);
    t.driver->Click(kInside);
    // Calls the button directly, without the pointer, so the zero below shows that a disabled
    // button refuses clicks from code as well.
    b->Click();
    EXPECT_EQ(clicks, 0);
    // The collider lies behind the button here, so a zero means that the disabled button still
    // caught the pointer.
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(b->CurrentState(), Selectable::State::Disabled);
    b->SetInteractable(true);
    t.driver->Click(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, HoverAndPressTintTheTargetAndDisabledLooksDifferent) {
    int clicks = 0;
    Button* b = CountingButton(MakeCanvas(scene(), "ui"), "b", kBox, clicks);
    Graphic* g = b->TargetGraphic();
    // Stops the test here on null, since the lines below dereference the graphic.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Tint(), b->Colors().normal);
    t.driver->Move(kInside);
    EXPECT_EQ(g->Tint(), b->Colors().highlighted);
    Down(kInside);
    EXPECT_EQ(g->Tint(), b->Colors().pressed);
    Up(kInside);
    // The pointer has to leave before the normal tint is expected, because a button under the
    // pointer is highlighted.
    t.driver->Move({900, 600});
    EXPECT_EQ(g->Tint(), b->Colors().normal);
    b->SetInteractable(false);
    EXPECT_EQ(g->Tint(), b->Colors().disabled);
    EXPECT_LT(g->DrawColor().a, 1.0f);
}

TEST_F(PointerRouting, InactiveOrClippedWidgetsCannotBeHit) {
    int clicks = 0;
    Object* canvas = MakeCanvas(scene(), "ui");
    Object* window = MakeRect(scene(), canvas, "window", {0, 0, 400, 300});
    window->AddComponent<RectMask>();
    CountingButton(window, "inside", {100, 100, 100, 50}, clicks);
    // Spans x 350 to 550 while the mask ends at x 400. The click at x 380 therefore hits the
    // visible strip, and the one at x 500 is within the button's own rectangle but cut away by the
    // mask.
    CountingButton(window, "cut", {350, 100, 200, 50}, clicks);  // half outside the mask
    t.driver->Click({150, 125});
    EXPECT_EQ(clicks, 1);
    t.driver->Click({380, 125});
    EXPECT_EQ(clicks, 2);
    t.driver->Click({500, 125});
    EXPECT_EQ(clicks, 2) << "the part outside the mask is not there";
    // Deactivating the window takes its children with it: the same point that counted a click at
    // the start now hits nothing.
    window->SetActive(false);
    t.driver->Click({150, 125});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(engine().IsPointerOverWidget());
}

// Show a cover when Escape goes down: from the key hook, before the pointer is routed (a
// component with no update of its own, which the frame's update list leaves out), or from the
// frame's update, after it.
void ShowOnEscape(Component& c, Object* cover) {
    if (c.GetEngine().Input().GetKeyDown(Key::Escape)) cover->SetActive(true);
}
struct CoverFromTheKeyHook : ComponentOf<CoverFromTheKeyHook> {
    Object* cover = nullptr;
    void OnKeysDown() override { ShowOnEscape(*this, cover); }
};
struct CoverFromTheUpdate : ComponentOf<CoverFromTheUpdate> {
    Object* cover = nullptr;
    void OnUpdate() override { ShowOnEscape(*this, cover); }
};

class ACoverShownByAKey : public UiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ACoverShownByAKey, TakesTheClickOfItsFrameOnlyWhenShownFromTheKeyHook) {
    const bool fromKeyHook = GetParam();
    int clicks = 0;
    CountingButton(MakeCanvas(scene(), "ui"), "button", kBox, clicks);
    Object* cover = MakeCanvas(scene(), "cover", 10);
    MakeImage(scene(), cover, "dimmer", {0, 0, 1280, 720}, Color(0, 0, 0, 0.5f));
    cover->SetActive(false);
    Object* shower = scene().CreateObject("shower");
    if (fromKeyHook)
        shower->AddComponent<CoverFromTheKeyHook>()->cover = cover;
    else
        shower->AddComponent<CoverFromTheUpdate>()->cover = cover;
    t.Step(2);

    engine::platform::InputEvent escape;
    escape.type = engine::platform::InputEvent::Type::KeyDown;
    escape.key = Key::Escape;
    engine().PushEvent(escape);
    Send(engine::platform::InputEvent::Type::PointerMove, kInside);
    Send(engine::platform::InputEvent::Type::PointerDown, kInside);
    Send(engine::platform::InputEvent::Type::PointerUp, kInside);
    t.Step();
    ASSERT_TRUE(cover->ActiveSelf());
    // Shown in the update, the cover came too late for the click that was already routed.
    EXPECT_EQ(clicks, fromKeyHook ? 0 : 1);
    // And from the next frame on it takes every click.
    t.driver->Click(kInside);
    EXPECT_EQ(clicks, fromKeyHook ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Hooks, ACoverShownByAKey, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "FromTheKeyHook" : "FromTheUpdate");
});

TEST_F(PointerRouting, DriverClicksWidgetsByPath) {
    int clicks = 0;
    Object* canvas = MakeCanvas(scene(), "ui");
    Object* panel = MakeRect(scene(), canvas, "panel", {300, 200, 400, 300});
    CountingButton(panel, "ok", {50, 60, 100, 40}, clicks);
    // The driver aims at the widget's centre: 300 + 50 + 100 / 2 = 400 across and 200 + 60 + 40 /
    // 2 = 280 down. The result is optional, so it is asserted before it is read.
    auto point = t.driver->ClickPoint("ui/panel/ok");
    ASSERT_TRUE(point.has_value());
    EXPECT_FLOAT_EQ(point->x, 400);
    EXPECT_FLOAT_EQ(point->y, 280);
    EXPECT_TRUE(t.driver->Click("ui/panel/ok"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace lumo::test
