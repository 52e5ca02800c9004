/*
 * Gives UI tests an engine and the means to feed it one pointer or touch event at a time. The
 * helpers take layout points, and Send converts them and queues the event. Nothing reacts until a
 * frame runs, so each helper except Send ends with a step.
 */
#pragma once
// A headless engine with pointer helpers that send single events (a press without its release),
// which the driver's clicks cannot.

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "tests/support/test_engine.h"
#include "tests/ui/ui_builders.h"

namespace lumo::test {

class UiTest : public ::testing::Test {
  protected:
    TestEngine t;
    engine::Scene& scene() { return t.scene(); }
    engine::Engine& engine() { return *t.engine; }

    void Send(engine::platform::InputEvent::Type type, engine::Vec2 layout, float wheel = 0) {
        engine::platform::InputEvent e;
        e.type = type;
        // Input events hold window positions, so the layout point is mapped back through the
        // viewport.
        e.position = engine().GetViewport().LayoutToWindow(layout);
        e.wheel = wheel;
        engine().PushEvent(e);
    }
    void Down(engine::Vec2 p) {
        // Moves first, so the pointer is already at `p` when the press is handled in the same
        // frame.
        Send(engine::platform::InputEvent::Type::PointerMove, p);
        Send(engine::platform::InputEvent::Type::PointerDown, p);
        t.Step();
    }
    void MoveTo(engine::Vec2 p) {
        Send(engine::platform::InputEvent::Type::PointerMove, p);
        t.Step();
    }
    void Up(engine::Vec2 p) {
        Send(engine::platform::InputEvent::Type::PointerUp, p);
        t.Step();
    }
    void TouchDown(engine::Vec2 p) {
        Send(engine::platform::InputEvent::Type::TouchDown, p);
        t.Step();
    }
    void TouchMove(engine::Vec2 p) {
        Send(engine::platform::InputEvent::Type::TouchMove, p);
        t.Step();
    }
    void TouchUp(engine::Vec2 p) {
        Send(engine::platform::InputEvent::Type::TouchUp, p);
        t.Step();
    }
    // A button that counts its clicks into `counter`.
    engine::Button* CountingButton(engine::Object* parent, const std::string& name, engine::Rect r,
                                   int& counter) {
        engine::Button* b = MakeButton(scene(), parent, name, r, engine::Color::Hex(0x808080));
        // The listener keeps a reference, so `counter` must live as long as the button can be
        // clicked.
        b->AddListener([&counter] { ++counter; });
        return b;
    }
};

}  // namespace lumo::test
