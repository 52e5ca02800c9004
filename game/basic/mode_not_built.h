#pragma once
// What a mini-game object says until its mode is built: the director starts it and it says,
// once per start, that the mode is not there yet.

#include <string_view>

namespace engine {
class Component;
}

namespace lumo {

// Writes "<mode> is not built yet" to the engine's log.
void LogModeNotBuilt(engine::Component& owner, std::string_view mode);

}  // namespace lumo
