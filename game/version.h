#pragma once
// The game's version, as the build names it: `lumo --version` prints it and the About window
// shows it.

#include <string_view>

namespace lumo {

std::string_view GameVersion();

}  // namespace lumo
