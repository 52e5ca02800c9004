#pragma once
// The browser build's options, read from the page address's query the way the desktop reads its
// command line: "?first-mode=FillGame&cheat&mobile-input". Phones get the on-screen controls
// unless the address says "mobile-input=0".

#include <string>
#include <string_view>
#include <vector>

#include "game/scene/scene_options.h"

namespace lumo::app {

struct WebOptions {
    SceneOptions scene;
    // One line per part of the query that was not understood; the game starts anyway.
    std::vector<std::string> problems;
};

WebOptions ParseWebOptions(std::string_view query, bool touchDevice);

}  // namespace lumo::app
