/*
 * Checks the translation of browser key codes, the strings of KeyboardEvent.code, into the
 * engine's keys. A table pairs each code with the key expected, or with no key, and one
 * parameterised test runs over all of it. The refused entries matter as much as the translated
 * ones, since they pin down that names must match exactly.
 */
#include "engine/platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using engine::Key;
using engine::platform::KeyFromCode;

struct CodeCase {
    std::string code;
    std::optional<Key> key;
};

// GoogleTest calls this to describe a failing case; the quotes keep the empty code visible.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << "code \"" << c.code << "\"";
}

class WebKeysTest : public testing::TestWithParam<CodeCase> {};

TEST_P(WebKeysTest, TranslatesKeyboardEventCodes) {
    // Comparing optionals covers both kinds of case: an empty one equals only another empty one.
    EXPECT_EQ(KeyFromCode(GetParam().code), GetParam().key);
}

// Letters, digits and function keys are probed at the ends of their ranges and just past them, as
// with F12 and F13.
INSTANTIATE_TEST_SUITE_P(
    Codes, WebKeysTest,
    testing::Values(
        CodeCase{"KeyA", Key::A}, CodeCase{"KeyZ", Key::Z}, CodeCase{"KeyW", Key::W},
        CodeCase{"Digit0", Key::Digit0}, CodeCase{"Digit9", Key::Digit9},
        CodeCase{"Numpad0", Key::Keypad0}, CodeCase{"Numpad7", Key::Keypad7},
        CodeCase{"NumpadAdd", Key::KeypadPlus}, CodeCase{"NumpadSubtract", Key::KeypadMinus},
        CodeCase{"NumpadMultiply", Key::KeypadMultiply},
        CodeCase{"NumpadDivide", Key::KeypadDivide}, CodeCase{"NumpadEnter", Key::KeypadEnter},
        CodeCase{"F1", Key::F1}, CodeCase{"F5", Key::F5}, CodeCase{"F12", Key::F12},
        CodeCase{"Space", Key::Space}, CodeCase{"Enter", Key::Enter},
        CodeCase{"Escape", Key::Escape}, CodeCase{"Backspace", Key::Backspace},
        CodeCase{"Tab", Key::Tab}, CodeCase{"ArrowLeft", Key::Left}, CodeCase{"ArrowUp", Key::Up},
        CodeCase{"ArrowDown", Key::Down}, CodeCase{"ArrowRight", Key::Right},
        CodeCase{"ControlLeft", Key::LeftCtrl}, CodeCase{"ControlRight", Key::RightCtrl},
        CodeCase{"ShiftLeft", Key::LeftShift}, CodeCase{"AltRight", Key::RightAlt},
        // What the engine has no key for, and names that only look like codes.
        CodeCase{"F13", std::nullopt}, CodeCase{"F0", std::nullopt},
        CodeCase{"KeyAB", std::nullopt}, CodeCase{"Keya", std::nullopt},
        CodeCase{"A", std::nullopt}, CodeCase{"Left", std::nullopt},
        CodeCase{"LeftCtrl", std::nullopt}, CodeCase{"Keypad7", std::nullopt},
        CodeCase{"NumpadDecimal", std::nullopt}, CodeCase{"MetaLeft", std::nullopt},
        CodeCase{"", std::nullopt}, CodeCase{"Unidentified", std::nullopt}));

}  // namespace
