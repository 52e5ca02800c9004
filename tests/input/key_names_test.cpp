/*
 * Checks that KeyName and KeyFromName undo each other over the whole key range, and that lookup
 * also takes some alternative spellings. The sweep would accept any unique, reversible names, so
 * separate tables pin the exact spellings. Failed lookups give an empty optional, nameless keys an
 * empty string.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/key.h"

namespace engine {
namespace {

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    std::set<std::string> seen;
    // Starts past value 0 and needs a name for each value below Count, so a gap in the enumeration
    // fails here.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = KeyName(key);
        ASSERT_FALSE(name.empty()) << "key " << i;
        EXPECT_TRUE(seen.insert(std::string(name)).second) << "duplicate name " << name;
        // An empty optional compares unequal to a key, so a failed lookup is reported without
        // being dereferenced.
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

struct NameCase {
    const char* name;
    Key key;
};
// Found by argument-dependent lookup, so it must stay in NameCase's namespace; otherwise failures
// print raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyNameSpelling : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNameSpelling, ResolvesToKey) {
    EXPECT_EQ(KeyFromName(GetParam().name), GetParam().key) << GetParam().name;
}

// Aliases resolve one way only: "Esc" gives Key::Escape, whose own name stays "Escape".
INSTANTIATE_TEST_SUITE_P(
    CanonicalAndAliases, KeyNameSpelling,
    ::testing::Values(NameCase{"A", Key::A}, NameCase{"Z", Key::Z}, NameCase{"Digit0", Key::Digit0},
                      NameCase{"Keypad7", Key::Keypad7}, NameCase{"KeypadPlus", Key::KeypadPlus},
                      NameCase{"KeypadDivide", Key::KeypadDivide}, NameCase{"F12", Key::F12},
                      NameCase{"Space", Key::Space}, NameCase{"LeftCtrl", Key::LeftCtrl},
                      NameCase{"RightAlt", Key::RightAlt}, NameCase{"0", Key::Digit0},
                      NameCase{"9", Key::Digit9}, NameCase{"a", Key::A}, NameCase{"z", Key::Z},
                      NameCase{"Return", Key::Enter}, NameCase{"Esc", Key::Escape},
                      NameCase{"Ctrl", Key::LeftCtrl}),
    // Each spelling is letters and digits, so it names its test as written ("a" and "A" apart).
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyNames, CanonicalNamesMatchTheEnumerators) {
    EXPECT_EQ(KeyName(Key::Digit5), "Digit5");
    EXPECT_EQ(KeyName(Key::KeypadEnter), "KeypadEnter");
    EXPECT_EQ(KeyName(Key::F1), "F1");
    EXPECT_EQ(KeyName(Key::Escape), "Escape");
    EXPECT_EQ(KeyName(Key::Down), "Down");
    EXPECT_EQ(KeyName(Key::RightShift), "RightShift");
}

TEST(KeyNames, UnknownNamesAreRejected) {
    // Lower case works for single letters only: "a" resolves, "space" does not. Surrounding blanks
    // are not trimmed.
    for (const char* name : {"", "None", "Count", "F13", "Digit10", "space", "ctrl", "AA", "Keypad",
                             "*", " A", "A "}) {
        EXPECT_FALSE(KeyFromName(name).has_value()) << '"' << name << '"';
    }
}

TEST(KeyNames, OutOfRangeKeyHasNoName) {
    EXPECT_TRUE(KeyName(Key::Count).empty());
    EXPECT_TRUE(KeyName(static_cast<Key>(999)).empty());
}

}  // namespace
}  // namespace engine
