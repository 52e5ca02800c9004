/*
 * Turns an SDL scancode into an engine key in two stages: range checks handle the contiguous runs
 * by arithmetic, then a switch names the remaining keys one by one. It keeps no state, and a
 * scancode that matches neither stage yields no key.
 */
#include "engine/platform/sdl/sdl_keys.h"

namespace engine::platform {
namespace {

// SDL numbers letters, digits and function keys in runs, as the engine does.
Key Offset(Key first, int steps) {
    // Nothing is range-checked here, so callers must test the scancode first. The enumerators of
    // each run in Key must stay consecutive: one inserted mid-run would silently shift the keys
    // after it.
    return static_cast<Key>(static_cast<int>(first) + steps);
}

}  // namespace

std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // For example, SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, so the result is Key::A plus 2.
        return Offset(Key::A, scancode - SDL_SCANCODE_A);
    }
    // SDL orders the top-row digits 1..9 then 0, following the keyboard.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return Offset(Key::Digit1, scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return Offset(Key::Keypad1, scancode - SDL_SCANCODE_KP_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return Offset(Key::F1, scancode - SDL_SCANCODE_F1);
    }
    switch (scancode) {
        // Zero follows 9 in SDL, so the offset from Digit1 would be 9, one past Digit9; both zeros
        // are therefore matched by name.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_KP_PLUS:
            return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY:
            return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE:
            return Key::KeypadDivide;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        // Both return scancodes give Enter, so bindings cannot tell them apart.
        case SDL_SCANCODE_RETURN2:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            // Translate in the window code drops the event on an empty result, so keys such as F13
            // produce neither a press nor a release.
            return std::nullopt;
    }
}

}  // namespace engine::platform
