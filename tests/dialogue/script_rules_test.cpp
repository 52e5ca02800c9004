// Which script lines the players pass over: the reasons the log and the content checker give.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/dialogue/script_rules.h"

namespace lumo {
namespace {

// Parses one line of text per case and asks the dialogue rules or the bubble rules for a skip
// reason. An empty optional means the line is carried out; otherwise the exact wording is
// compared, so rewording a reason means changing these cases too. Both suites share the case type
// but call different rule functions, which is why "say" passes in one and is unknown in the other.
struct LineCase {
    std::string name;
    std::string text;
    std::optional<std::string> reason;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Copies the view into an owned string, so that both sides of the comparison have the same type,
// and keeps "no reason" distinct from an empty reason.
std::optional<std::string> Reason(std::optional<std::string_view> r) {
    return r ? std::optional<std::string>(std::string(*r)) : std::nullopt;
}

class DialogueLineRules : public testing::TestWithParam<LineCase> {};
TEST_P(DialogueLineRules, SkipsOnlyWhatThePlayerCannotCarryOut) {
    const auto lines = ParseScriptInstructions(GetParam().text);
    // A line that parsed to nothing, such as a blank or a comment, would leave no first element to
    // judge.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Reason(DialogueLineSkipReason(lines[0])), GetParam().reason);
}
// Word count alone does not decide a figure line: "figure right null" and "figure left kavo" both
// have three words, but null clears the slot and needs no expression. A bare "say" is accepted as
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogueLineRules,
    testing::Values(LineCase{"Say", "say 你好", std::nullopt},
                    LineCase{"EmptySay", "say", std::nullopt},
                    LineCase{"FigureShown", "figure left kavo smile", std::nullopt},
                    LineCase{"FigureCleared", "figure right null", std::nullopt},
                    LineCase{"FigureWithoutExpression", "figure left kavo",
                             "a figure needs a slot, a character and an expression"},
                    LineCase{"CapitalCommand", "SAY hi", "unknown command"},
                    LineCase{"LeadingSpace", " say hi", "unknown command"},
                    LineCase{"TabAfterCommand", "say\thi", "unknown command"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

class BubbleLineRules : public testing::TestWithParam<LineCase> {};
TEST_P(BubbleLineRules, SkipsOnlyWhatThePlayerCannotCarryOut) {
    const auto lines = ParseScriptInstructions(GetParam().text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Reason(BubbleLineSkipReason(lines[0])), GetParam().reason);
}
// Both ends of the wait range are tested from each side: 0 is refused, 3600 accepted and 3601
// refused. A bubble may lack its text but not its name, so three words are enough and two are not.
INSTANTIATE_TEST_SUITE_P(
    Lines, BubbleLineRules,
    testing::Values(
        LineCase{"Bubble", "bubble kavo 卡沃 快点", std::nullopt},
        LineCase{"BubbleWithoutText", "bubble kavo 卡沃", std::nullopt},
        LineCase{"BubbleWithoutName", "bubble kavo", "a bubble needs an avatar and a name"},
        LineCase{"Wait", "wait 3", std::nullopt},
        LineCase{"WaitZero", "wait 0", "a wait needs a whole number of seconds from 1 to 3600"},
        LineCase{"WaitFraction", "wait 1.5",
                 "a wait needs a whole number of seconds from 1 to 3600"},
        LineCase{"WaitMissing", "wait", "a wait needs a whole number of seconds from 1 to 3600"},
        LineCase{"WaitAnHour", "wait 3600", std::nullopt},
        // Overflowed the bubble timers' sums before (UBSan, bubble_ui.cpp).
        LineCase{"WaitOverAnHour", "wait 3601",
                 "a wait needs a whole number of seconds from 1 to 3600"},
        LineCase{"WaitIntMax", "wait 2147483647",
                 "a wait needs a whole number of seconds from 1 to 3600"},
        LineCase{"Unknown", "say hi", "unknown command"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumo
