// Keys, buttons, touch and axes as the game reads them, and the letterbox mapping of pointers.

#include <gtest/gtest.h>

#include "engine/input/input_state.h"
#include "engine/render/viewport.h"

namespace {

using engine::Key;
using engine::platform::InputEvent;
using T = InputEvent::Type;

// Builds a key event with only the fields these tests read. A press that leaves repeat at false is
// a fresh one; true marks the auto-repeat of a key already held.
InputEvent KeyEvent(T type, Key key, bool repeat = false) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.repeat = repeat;
    return e;
}

// Serves mouse and touch events alike. The finger field keeps its default, so a touch down and a
// touch up built here carry the same finger and belong together.
InputEvent PointerEvent(T type, engine::Vec2 at,
                        engine::MouseButton b = engine::MouseButton::Left) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.button = b;
    return e;
}

TEST(InputState, KeyDownLastsOneFrameWhileHeldLastsUntilRelease) {
    engine::InputState in;
    engine::Viewport vp;
    in.BeginFrame({KeyEvent(T::KeyDown, Key::LeftCtrl)}, vp);
    EXPECT_TRUE(in.GetKeyDown(Key::LeftCtrl));
    EXPECT_TRUE(in.AnyCtrl());
    in.BeginFrame({KeyEvent(T::KeyDown, Key::LeftCtrl, true)}, vp);  // auto-repeat
    EXPECT_FALSE(in.GetKeyDown(Key::LeftCtrl));
    EXPECT_TRUE(in.GetKey(Key::LeftCtrl));
    in.BeginFrame({KeyEvent(T::KeyUp, Key::LeftCtrl)}, vp);
    EXPECT_TRUE(in.GetKeyUp(Key::LeftCtrl));
    EXPECT_FALSE(in.GetKey(Key::LeftCtrl));
    // A frame without events still has to clear the one-frame flags of the frame before it.
    in.BeginFrame({}, vp);
    EXPECT_FALSE(in.GetKeyUp(Key::LeftCtrl));
    // Down and up inside one frame still count as a press.
    in.BeginFrame({KeyEvent(T::KeyDown, Key::F5), KeyEvent(T::KeyUp, Key::F5)}, vp);
    // The key is up both before and after this frame, so comparing held states between frames
    // would miss the press; it has to be taken from the events themselves.
    EXPECT_TRUE(in.GetKeyDown(Key::F5));
    EXPECT_FALSE(in.GetKey(Key::F5));
}

TEST(InputState, RawAxesFromArrowsAndWasd) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Arrows and letters feed the same axis, so opposite directions cancel even across the two
    // sets: Up with S gives 0.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::Left, Key::Right}, 0, 0},
        {{Key::Up, Key::S}, 0, 0},
        {{Key::W, Key::D}, 1, 1},
        {{Key::Down}, 0, -1},
        {{Key::Right, Key::D}, 1, 0},  // two keys the same way do not add up
    };
    for (const Case& c : cases) {
        // A fresh state for each case, as keys held in one case would otherwise still be down in
        // the next.
        engine::InputState in;
        engine::Viewport vp;
        std::vector<InputEvent> events;
        for (Key k : c.held) events.push_back(KeyEvent(T::KeyDown, k));
        in.BeginFrame(events, vp);
        EXPECT_EQ(in.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(in.GetAxisRaw("Vertical"), c.vertical);
    }
    // An unknown axis name reads as 0, even before the first BeginFrame.
    engine::InputState in;
    EXPECT_EQ(in.GetAxisRaw("Sideways"), 0);
}

TEST(InputState, TouchDrivesThePrimaryPointerAndButtonZero) {
    engine::InputState in;
    engine::Viewport vp;
    in.BeginFrame({PointerEvent(T::TouchDown, {100, 200})}, vp);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.PointerIsTouch());
    EXPECT_EQ(in.PointerPosition(), engine::Vec2(100, 200));
    in.BeginFrame({PointerEvent(T::TouchUp, {110, 210})}, vp);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.BeginFrame({PointerEvent(T::PointerDown, {5, 5}, engine::MouseButton::Right)}, vp);
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonDown(7)) << "unknown buttons are never down";
}

// A touch event with an explicit finger number, for the tests where more than one finger is
// involved.
InputEvent Finger(T type, std::int64_t finger, engine::Vec2 at) {
    InputEvent e = PointerEvent(type, at);
    e.finger = finger;
    return e;
}

// One finger is the pointer; a second one touching, moving and lifting while the first is down
// neither moves the pointer nor ends the first one's press.
TEST(InputState, OnlyTheFirstFingerDownIsThePointer) {
    struct Step {
        const char* what;
        std::vector<InputEvent> events;
        bool held;      // button 0 after the frame
        bool released;  // button 0 went up in the frame
        engine::Vec2 pointer;
    };
    // The rows share one input state and build on each other, so their order matters. The pointer
    // column follows the finger that holds the pointer: finger 2 lifting at 950,550 leaves it at
    // finger 1's 120,110. A lift from a finger that does not hold it, such as the second lift of
    // finger 1 at 0,0, changes nothing.
    const Step steps[] = {
        {"finger 1 touches", {Finger(T::TouchDown, 1, {100, 100})}, true, false, {100, 100}},
        {"finger 2 touches", {Finger(T::TouchDown, 2, {900, 500})}, true, false, {100, 100}},
        {"finger 2 moves", {Finger(T::TouchMove, 2, {950, 550})}, true, false, {100, 100}},
        {"finger 1 moves", {Finger(T::TouchMove, 1, {120, 110})}, true, false, {120, 110}},
        {"finger 2 lifts", {Finger(T::TouchUp, 2, {950, 550})}, true, false, {120, 110}},
        {"finger 1 lifts", {Finger(T::TouchUp, 1, {125, 115})}, false, true, {125, 115}},
        // With none down, the next finger to touch is the pointer, whatever its number.
        {"finger 2 touches alone", {Finger(T::TouchDown, 2, {300, 300})}, true, false, {300, 300}},
        {"finger 1 lifts again", {Finger(T::TouchUp, 1, {0, 0})}, true, false, {300, 300}},
        {"finger 2 lifts", {Finger(T::TouchUp, 2, {310, 300})}, false, true, {310, 300}},
    };
    engine::InputState in;
    engine::Viewport vp;
    // Window, output and layout are all 1280 by 720 here, so event positions come through
    // unchanged and can be compared directly.
    vp.Resize({1280, 720}, {1280, 720});
    for (const Step& step : steps) {
        in.BeginFrame(step.events, vp);
        EXPECT_EQ(in.GetMouseButton(0), step.held) << step.what;
        EXPECT_EQ(in.GetMouseButtonUp(0), step.released) << step.what;
        EXPECT_EQ(in.PointerPosition(), step.pointer) << step.what;
    }
}

TEST(InputState, ATouchCutShortByTheBackgroundDoesNotHoldThePointer) {
    engine::InputState in;
    engine::Viewport vp;
    vp.Resize({1280, 720}, {1280, 720});
    in.BeginFrame({Finger(T::TouchDown, 1, {100, 100})}, vp);
    InputEvent away;
    away.type = T::WillEnterBackground;
    in.BeginFrame({away}, vp);  // the touch's end never came
    // If finger 1 still held the pointer, finger 2 would count as a second finger and the pointer
    // would stay at 100,100.
    in.BeginFrame({Finger(T::TouchDown, 2, {400, 300})}, vp);
    EXPECT_EQ(in.PointerPosition(), engine::Vec2(400, 300));
    in.BeginFrame({Finger(T::TouchUp, 2, {400, 300})}, vp);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST(Viewport, LetterboxMapsWindowPointsOntoTheLayout) {
    engine::Viewport vp;
    // A square window: the 16:9 layout fills the width, with bars above and below.
    vp.Resize({1000, 1000}, {1000, 1000});
    // The full width of 1000 gives a height of 1000 * 9 / 16 = 562.5, and the remaining 437.5 is
    // split into two bars of 218.75.
    engine::Rect r = vp.OutputRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.w, 1000);
    EXPECT_FLOAT_EQ(r.h, 562.5f);
    EXPECT_FLOAT_EQ(r.y, 218.75f);
    // One layout unit is 1000 / 1280 = 0.78125 window points, so y is (500 - 218.75) / 0.78125 =
    // 360.
    engine::Vec2 centre = vp.WindowToLayout({500, 500});
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    // The expected values are zero, where a comparison relative to the value's size leaves no room
    // for rounding, hence the absolute tolerance.
    engine::Vec2 topLeft = vp.WindowToLayout({0, 218.75f});
    EXPECT_NEAR(topLeft.x, 0, 1e-4);
    EXPECT_NEAR(topLeft.y, 0, 1e-4);
    EXPECT_LT(vp.WindowToLayout({500, 100}).y, 0) << "a point in the bar lies outside the layout";
    // A wide high-DPI window: bars left and right, output pixels twice the window's.
    vp.Resize({2000, 720}, {4000, 1440});
    // The layout is drawn at 1 window point per unit, leaving bars of (2000 - 1280) / 2 = 360
    // points, so x is 1000 - 360 = 640.
    engine::Vec2 p = vp.WindowToLayout({1000, 360});
    EXPECT_FLOAT_EQ(p.x, 640);
    EXPECT_FLOAT_EQ(p.y, 360);
    // Output pixels, not window points: the picture is 1280 * 2 = 2560 wide, so the left bar takes
    // 720 of the 4000.
    EXPECT_FLOAT_EQ(vp.LayoutToOutput({0, 0}).x, (4000 - 2560) / 2.0f);
    // The two mappings must undo each other: 777 becomes 417 in the layout and comes back as 777,
    // within float rounding.
    engine::Vec2 back = vp.LayoutToWindow(vp.WindowToLayout({777, 123}));
    EXPECT_NEAR(back.x, 777, 1e-3);
    EXPECT_NEAR(back.y, 123, 1e-3);
}

}  // namespace
