/*
 * Reduces the key presses of a frame to at most one history step and runs the matching callback,
 * so one frame never both undoes and redoes.
 */
#include "game/director/history_keys.h"

#include "engine/input/input_state.h"

namespace lumo {

HistoryKey PressedHistoryKey(const engine::InputState& input) {
    using engine::Key;
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    // Redo is tested first: with Shift held, Z would otherwise match the plain Z test below and
    // undo.
    if (input.GetKeyDown(Key::Y) || (shift && input.GetKeyDown(Key::Z))) return HistoryKey::Redo;
    if (input.GetKeyDown(Key::Z) || input.GetKeyDown(Key::Backspace)) return HistoryKey::Undo;
    return HistoryKey::None;
}

}  // namespace lumo

namespace lumo {

void HandleHistoryKeys(const engine::InputState& input, const std::function<void()>& undo,
                       const std::function<void()>& redo) {
    switch (PressedHistoryKey(input)) {
        case HistoryKey::Undo:
            undo();
            break;
        case HistoryKey::Redo:
            redo();
            break;
        case HistoryKey::None:
            break;
    }
}

}  // namespace lumo
