/*
 * Folds one frame's platform events into the state the game reads. BeginFrame clears what lasts a
 * single frame, then replays the events in order, and the press and release helpers derive the
 * down and up edges from what is already held. Mouse and touch share one pointer position, and a
 * touch acts as button 0. Held keys and buttons, the position and the tracked finger carry over
 * between frames.
 */
#include "engine/input/input_state.h"

#include "engine/render/viewport.h"

namespace engine {

// Only a key not yet held gives a down edge. A press and release within one frame leave both edges
// set and the key not held, so a quick tap shows in GetKeyDown but not in GetKey.
void InputState::Press(Key k) {
    if (!held_[Index(k)]) down_[Index(k)] = true;
    held_[Index(k)] = true;
}

void InputState::Release(Key k) {
    if (held_[Index(k)]) up_[Index(k)] = true;
    held_[Index(k)] = false;
}

// `b` indexes the arrays directly and must be 0 to 2.
void InputState::PressButton(int b) {
    if (!buttonHeld_[b]) buttonDown_[b] = true;
    buttonHeld_[b] = true;
}

void InputState::ReleaseButton(int b) {
    if (buttonHeld_[b]) buttonUp_[b] = true;
    buttonHeld_[b] = false;
}

void InputState::BeginFrame(const std::vector<platform::InputEvent>& events,
                            const Viewport& viewport) {
    down_.reset();
    up_.reset();
    buttonDown_ = {};
    buttonUp_ = {};
    pointerMoved_ = false;
    wheel_ = 0;
    activity_ = !events.empty();
    quit_ = false;
    background_ = false;
    foreground_ = false;
    using T = platform::InputEvent::Type;
    for (const platform::InputEvent& e : events) {
        switch (e.type) {
            case T::KeyDown:
                if (!e.repeat) Press(e.key);
                break;
            case T::KeyUp:
                Release(e.key);
                break;
            case T::TouchDown:
                // The break drops a second finger; the first goes on into the mouse case, where
                // `e.type` still tells touch from mouse.
                if (pointerFinger_) break;
                pointerFinger_ = e.finger;
                [[fallthrough]];
            case T::PointerDown:
                pointer_ = viewport.WindowToLayout(e.position);
                touch_ = e.type == T::TouchDown;
                PressButton(e.type == T::TouchDown ? 0 : static_cast<int>(e.button));
                break;
            case T::TouchUp:
                // An empty `pointerFinger_` differs from every finger, so a lift with none tracked
                // is ignored too.
                if (pointerFinger_ != e.finger) break;
                pointerFinger_.reset();
                [[fallthrough]];
            case T::PointerUp:
                pointer_ = viewport.WindowToLayout(e.position);
                ReleaseButton(e.type == T::TouchUp ? 0 : static_cast<int>(e.button));
                break;
            case T::TouchMove:
                // Unlike a lift, a move with no tracked finger is accepted.
                if (pointerFinger_ && pointerFinger_ != e.finger) break;
                [[fallthrough]];
            case T::PointerMove:
                pointer_ = viewport.WindowToLayout(e.position);
                pointerMoved_ = true;
                break;
            case T::Wheel:
                // Several wheel events in one frame add up: 1, 1 and -1 give 1.
                wheel_ += e.wheel;
                break;
            case T::Quit:
                quit_ = true;
                break;
            case T::WillEnterBackground:
                // A touch cut short by leaving may never report its end: the next finger to
                // touch after coming back is the pointer.
                pointerFinger_.reset();
                background_ = true;
                foreground_ = false;
                break;
            case T::EnteredForeground:
                foreground_ = true;
                background_ = false;
                break;
            case T::Resized:
                break;
        }
    }
}

float InputState::GetAxisRaw(std::string_view axis) const {
    // Two keys for the same direction count once and opposite ones cancel: Left with A gives -1, A
    // with D gives 0.
    auto value = [this](Key neg1, Key neg2, Key pos1, Key pos2) {
        float v = 0;
        if (GetKey(pos1) || GetKey(pos2)) v += 1;
        if (GetKey(neg1) || GetKey(neg2)) v -= 1;
        return v;
    };
    if (axis == "Horizontal") return value(Key::Left, Key::A, Key::Right, Key::D);
    if (axis == "Vertical") return value(Key::Down, Key::S, Key::Up, Key::W);
    return 0;
}

}  // namespace engine
