#include "engine/input/key.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Indexed by the enumerator's value, so the order must follow key.h exactly; the static_assert
// below catches a key added there but not here.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
    "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadEnter",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Enter", "Escape", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "LeftCtrl", "RightCtrl", "LeftShift", "RightShift", "LeftAlt", "RightAlt",
};
// clang-format on
static_assert(kNames.back() == "RightAlt", "key names are out of step with the Key enum");
static_assert(kNames[static_cast<std::size_t>(Key::F1)] == "F1");
static_assert(kNames[static_cast<std::size_t>(Key::Space)] == "Space");

// Spellings people naturally type in input scripts besides the canonical names.
struct Alias {
    std::string_view name;
    Key key;
};
constexpr std::array<Alias, 5> kAliases = {{
    {"Return", Key::Enter},
    {"Esc", Key::Escape},
    {"Ctrl", Key::LeftCtrl},
    {"Shift", Key::LeftShift},
    {"Alt", Key::LeftAlt},
}};

constexpr Key KeyAt(std::size_t index) {
    return static_cast<Key>(index);
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= kKeyCount) return {};
    return kNames[index];
}

std::optional<Key> KeyFromName(std::string_view name) {
    // "None" is a name for printing, not a key anyone can press.
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        if (kNames[i] == name) return KeyAt(i);
    }
    for (const Alias& alias : kAliases) {
        if (alias.name == name) return alias.key;
    }
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= '0' && c <= '9') {
            return KeyAt(static_cast<std::size_t>(Key::Digit0) + static_cast<std::size_t>(c - '0'));
        }
        if (c >= 'a' && c <= 'z') {
            return KeyAt(static_cast<std::size_t>(Key::A) + static_cast<std::size_t>(c - 'a'));
        }
    }
    return std::nullopt;
}

}  // namespace engine
