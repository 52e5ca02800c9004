/*
 * Turns a level key press into a call of the action that a mini-game supplied: one function picks
 * the key, the other looks up its action and runs it.
 */
#include "game/director/level_debug_keys.h"

#include "engine/engine.h"
#include "game/director/ge.h"

namespace lumo {

LevelDebugKey PressedLevelDebugKey() {
    GE* ge = GE::I();
    // Without a director there is no cheat flag to read, which counts as cheat mode being off.
    if (!ge || !ge->cheatMode || GE::GamePaused()) return LevelDebugKey::None;
    const engine::InputState& input = ge->GetEngine().Input();
    using engine::Key;
    auto down = [&input](Key a, Key b) { return input.GetKeyDown(a) || input.GetKeyDown(b); };
    if (down(Key::KeypadPlus, Key::F1)) return LevelDebugKey::Next;
    if (down(Key::KeypadMinus, Key::F2)) return LevelDebugKey::Previous;
    if (down(Key::KeypadMultiply, Key::F3)) return LevelDebugKey::Win;
    if (down(Key::KeypadDivide, Key::F4)) return LevelDebugKey::Lose;
    return LevelDebugKey::None;
}

bool HandleLevelDebugKeys(const LevelDebugActions& actions) {
    const LevelDebugKey key = PressedLevelDebugKey();
    // Points into the caller's struct, so no function is copied; null when no level key went down.
    const std::function<void()>* action = key == LevelDebugKey::Next       ? &actions.next
                                          : key == LevelDebugKey::Previous ? &actions.previous
                                          : key == LevelDebugKey::Win      ? &actions.win
                                          : key == LevelDebugKey::Lose     ? &actions.lose
                                                                           : nullptr;
    // Calling an empty std::function throws, so the action is tested as well as the pointer.
    if (!action || !*action) return false;
    (*action)();
    return true;
}

}  // namespace lumo
