#pragma once
// Translation from SDL's physical key positions to the engine's keys. Scancodes rather than key
// symbols, so that WASD-style bindings stay where they are on any keyboard layout.

#include <SDL_scancode.h>

#include <optional>

#include "engine/input/key.h"

namespace engine::platform {

std::optional<Key> KeyFromScancode(SDL_Scancode scancode);

}  // namespace engine::platform
