#include "engine/platform/web/web_keys.h"

#include <array>
#include <string>

namespace engine::platform {
namespace {

struct CodeName {
    std::string_view code;
    std::string_view keyName;  // the engine's name of the key (see key.h)
};

// Codes whose engine name is not simply the code, or the code with a prefix swapped.
constexpr std::array<CodeName, 15> kRenamed = {{
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ControlLeft", "LeftCtrl"},
    {"ControlRight", "RightCtrl"},
    {"ShiftLeft", "LeftShift"},
    {"ShiftRight", "RightShift"},
    {"AltLeft", "LeftAlt"},
    {"AltRight", "RightAlt"},
    {"NumpadAdd", "KeypadPlus"},
    {"NumpadSubtract", "KeypadMinus"},
    {"NumpadMultiply", "KeypadMultiply"},
    {"NumpadDivide", "KeypadDivide"},
    {"NumpadEnter", "KeypadEnter"},
}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Key> KeyFromCode(std::string_view code) {
    for (const CodeName& entry : kRenamed)
        if (entry.code == code) return KeyFromName(entry.keyName);
    // "KeyA".."KeyZ": the letter alone is the engine's name.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return KeyFromName(code.substr(3));
    // "Numpad0".."Numpad9" are the keypad digits.
    if (code.size() == 7 && code.starts_with("Numpad") && IsDigit(code[6]))
        return KeyFromName(std::string("Keypad") + code[6]);
    // The rest share the engine's names: Digit0..9, F1..F12, Space, Enter, Escape, Backspace,
    // Tab. Nothing else a browser sends is one of those names.
    static constexpr std::array<std::string_view, 5> kSame = {"Space", "Enter", "Escape",
                                                              "Backspace", "Tab"};
    const bool digit = code.size() == 6 && code.starts_with("Digit") && IsDigit(code[5]);
    const bool function = code.size() >= 2 && code.size() <= 3 && code[0] == 'F' &&
                          IsDigit(code[1]) && (code.size() == 2 || IsDigit(code[2]));
    bool same = digit || function;
    for (std::string_view name : kSame) same = same || code == name;
    if (!same) return std::nullopt;
    return KeyFromName(code);
}

}  // namespace engine::platform
