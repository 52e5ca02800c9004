#pragma once
// The "stores" section of the scene dump: what the start-up loading put into the static stores,
// so a headless run or a test can see the loaded content without a screen.

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace lumo {

// The four setting stores (fields by name), the keys of every catalogue, the gallery list, both
// unlock sets, the dialogue history (oldest first) and `loaded`. Texts that are not valid UTF-8
// show U+FFFD in place of broken bytes.
nlohmann::json StoresDump();

// Adds StoresDump as the section "stores". Once per engine: a second call only repeats it.
void RegisterStoresDump(engine::Engine& engine);

}  // namespace lumo
