#pragma once
// The puzzles' timed speech bubbles: a first one after a delay, then one after another with a
// pause between them, held while the bubbles are (under a dialogue or the help page).

#include <functional>
#include <string>

namespace lumo {

// One frame of the bubble timer: while bubbles are not held and a bubble is pending
// (`timer` > 0), counts `timer` down by `deltaTime`; when it runs out, starts the bubble
// `nameAt(index)` on the bubble player and moves `index` on; while `index` stays below `count`
// the next one is due `interval` seconds after this one has finished, otherwise none is.
void StepTimedBubbles(float& timer, int& index, int count, float interval, double deltaTime,
                      const std::function<std::string(int)>& nameAt);

}  // namespace lumo
