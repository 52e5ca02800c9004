#pragma once
// The puzzles' undo and redo keys: Z or Backspace takes the latest move back, Y or Shift+Z
// makes again the latest one taken back. Both puzzles read them here so they answer alike.

#include <functional>

namespace engine {
class InputState;
}

namespace lumo {

enum class HistoryKey { None, Undo, Redo };

// The history key that went down this frame, or None. Shift+Z is redo, never undo.
HistoryKey PressedHistoryKey(const engine::InputState& input);

// Calls `undo` or `redo` for the history key that went down this frame, if any.
void HandleHistoryKeys(const engine::InputState& input, const std::function<void()>& undo,
                       const std::function<void()>& redo);

}  // namespace lumo
