#pragma once
// Translation from the browser's KeyboardEvent.code (the physical key, whatever the layout) to the
// engine's keys, so WASD-style bindings stay where they are on any keyboard, as on the desktop.
// Plain string handling: the desktop tests check it too.

#include <optional>
#include <string_view>

#include "engine/input/key.h"

namespace engine::platform {

std::optional<Key> KeyFromCode(std::string_view code);

}  // namespace engine::platform
