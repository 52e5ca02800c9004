#pragma once
// Whether a click on the menu's start button would reach it now: the menu is shown, the button
// can be pressed, and nothing over it takes the click first (the loading overlay, while it is
// up). The start-up trace of a windowed run and the tests of the start ask it.

namespace engine {
class Engine;
}

namespace lumo {

bool MenuTakesClicks(engine::Engine& engine);

}  // namespace lumo
