#pragma once
// The mini-games' level keys for cheat mode: the keypad's plus or F1 for the next level, minus
// or F2 for the one before, multiply or F3 to win at once, divide or F4 to lose at once.

#include <functional>

namespace lumo {

enum class LevelDebugKey { None, Next, Previous, Win, Lose };

// The level key that went down this frame (the first of the list above), or None; always None
// while the director's cheatMode is off or the game is paused.
LevelDebugKey PressedLevelDebugKey();

// What a game does for each level key. A game that cannot be lost leaves `lose` empty, and its
// key is then not taken.
struct LevelDebugActions {
    std::function<void()> next;
    std::function<void()> previous;
    std::function<void()> win;
    std::function<void()> lose;
};

// Runs the action of the level key that went down this frame, if any. Returns whether one ran.
bool HandleLevelDebugKeys(const LevelDebugActions& actions);

}  // namespace lumo
