// The shared script line syntax and the word joins of "say" and "bubble".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dialogue/dialogue_data.h"
#include "tests/support/param_names.h"

namespace {

using Lines = std::vector<lumo::ScriptInstruction>;

// Feeds script text to the dialogue loader and the bubble loader and compares the resulting word
// lists exactly, empty words included. The later tests take single instructions from those lists
// and read them back through RestOfLine and WordAt, so a space lost in splitting would show up as
// changed text. The last test loads twice into one object to check that no earlier instruction
// survives.
struct ScriptCase {
    const char* name;
    std::string text;
    Lines expected;
};
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptParse : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptParse, SplitsLinesIntoWords) {
    lumo::DialogueData dialogue;
    dialogue.Load(GetParam().text);
    EXPECT_EQ(dialogue.instructions, GetParam().expected) << GetParam().name;
    lumo::BubbleDialogueData bubble;
    bubble.Load(GetParam().text);
    EXPECT_EQ(bubble.instructions, GetParam().expected) << "bubbles share the syntax";
}

// Splitting happens at each single space, without merging runs: two spaces before ";remark" give
// two empty words and then ";remark". That is why the line counts as an instruction and not as a
// comment, for which the semicolon has to come first.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ScriptParse,
    ::testing::Values(
        ScriptCase{"only comments and blanks", "; a\n\n \t \n;b\r\n", {}},
        ScriptCase{
            "CR LF like LF", "name 卡沃\r\nsay 你好\r\n", {{"name", "卡沃"}, {"say", "你好"}}},
        ScriptCase{"CR inside a line is removed", "sa\ry 你\r好", {{"say", "你好"}}},
        ScriptCase{"two spaces make an empty word", "say  x", {{"say", "", "x"}}},
        ScriptCase{"a leading space gives an empty command", " say x", {{"", "say", "x"}}},
        ScriptCase{"a trailing space gives an empty last word", "say ", {{"say", ""}}},
        ScriptCase{"blanks before ; make an instruction", "  ;remark", {{"", "", ";remark"}}},
        ScriptCase{"a tab is not a separator", "say\tx", {{"say\tx"}}},
        ScriptCase{"an ideographic-space line is blank", "\u3000\nclick", {{"click"}}},
        ScriptCase{"capitals stay as written", "SAY hi", {{"SAY", "hi"}}},
        ScriptCase{"order of lines is kept",
                   "bg room\nclick\nfade",
                   {{"bg", "room"}, {"click"}, {"fade"}}}),
    lumo::test::ByCaseName{});

TEST(ScriptWords, SayTextIsTheRestOfTheLineAfterTheCommandWord) {
    struct Case {
        std::string line, text;
    };
    // Joining puts one space between words, so empty words bring the original spacing back: "say
    // x" is split into "say", "" and "x", and joining from word 1 gives " x".
    for (const Case& c : std::vector<Case>{{"say 你好 世界", "你好 世界"},
                                           {"say  x", " x"},
                                           {"say", ""},
                                           {"say ", ""},
                                           {"say a  b ", "a  b "}}) {
        lumo::DialogueData d;
        d.Load(c.line);
        // Stops the test here when the count is wrong, because the next line indexes the first
        // instruction.
        ASSERT_EQ(d.instructions.size(), 1u) << c.line;
        EXPECT_EQ(lumo::RestOfLine(d.instructions[0], 1), c.text) << c.line;
    }
}

// Words 0 to 2 are the command, the avatar and the name, so the text is joined from word 3.
// Starting past the last word is allowed and gives an empty string.
TEST(ScriptWords, BubbleTextStartsAfterTheThirdSpaceAndMissingWordsReadEmpty) {
    lumo::BubbleDialogueData d;
    d.Load("bubble kavo 卡沃 先 试试\nbubble kavo 卡沃\nbubble kavo");
    ASSERT_EQ(d.instructions.size(), 3u);
    EXPECT_EQ(lumo::RestOfLine(d.instructions[0], 3), "先 试试");
    EXPECT_EQ(lumo::WordAt(d.instructions[0], 2), "卡沃");
    EXPECT_EQ(lumo::RestOfLine(d.instructions[1], 3), "") << "three words: empty text";
    EXPECT_EQ(lumo::WordAt(d.instructions[2], 2), "") << "a missing word reads empty";
    EXPECT_EQ(lumo::WordAt(d.instructions[2], 1), "kavo");
}

TEST(ScriptWords, LoadReplacesWhatWasParsedBefore) {
    lumo::DialogueData d;
    d.Load("click\nclick");
    d.Load("fade");
    EXPECT_EQ(d.instructions, (Lines{{"fade"}}));
}

}  // namespace
