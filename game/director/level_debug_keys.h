#pragma once
// The mini-games' level keys for cheat mode: the keypad's plus or F1 for the next level, minus
// or F2 for the one before, multiply or F3 to win at once, divide or F4 to lose at once.

namespace lumo {

enum class LevelDebugKey { None, Next, Previous, Win, Lose };

// The level key that went down this frame (the first of the list above), or None; always None
// while the director's cheatMode is off or the game is paused.
LevelDebugKey PressedLevelDebugKey();

}  // namespace lumo
