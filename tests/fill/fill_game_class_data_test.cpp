/*
 * Feeds level text to FillGameClassData and checks what it reads or refuses. The text is eight
 * header lines followed by a stream of board digits, and the caller passes the board's two
 * dimensions with it. ParseFromData returns nullopt when it has filled the fields, and otherwise a
 * reason that names what is wrong. Tests about the board append it to the shared kHeader, while
 * those about header lines spell out the whole text. The refusals are a table of cases run through
 * one parameterised test.
 */
#include "game/fill/fill_game_class_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

// The closing newline matters: without it the board digits a test appends would run on into the
// name "kavo" and leave seven complete header lines and a spoilt eighth.
const std::string kHeader = "3\n12\nstart_d\nwin_d\nlose_d\nbubble_a bubble_b\nfill_bgm\nkavo\n";

TEST(FillGameClassDataTest, ReadsEveryHeaderField) {
    FillGameClassData data;
    ASSERT_EQ(data.ParseFromData(kHeader + "120\n213\n031", 3, 3), std::nullopt);
    EXPECT_EQ(data.finalColorIndex, 3);
    EXPECT_EQ(data.maxStep, 12);
    EXPECT_EQ(data.startDialogueName, "start_d");
    EXPECT_EQ(data.winDialogueName, "win_d");
    EXPECT_EQ(data.loseDialogueName, "lose_d");
    EXPECT_EQ(data.bubbleDialogueNames, (std::vector<std::string>{"bubble_a", "bubble_b"}));
    EXPECT_EQ(data.bgmName, "fill_bgm");
    EXPECT_EQ(data.kavoObjName, "kavo");
    EXPECT_EQ(data.gridData, (std::vector<int>{1, 2, 0, 2, 1, 3, 0, 3, 1}));
}

TEST(FillGameClassDataTest, CarriageReturnsAreIgnoredWherever) {
    std::string lf = kHeader + "120\n213\n031\n";
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // This makes "ka\rvo", so trimming the ends of lines would not be enough to get "kavo" back:
    // the character has to be dropped wherever it stands.
    crlf.insert(crlf.find("kavo") + 2, "\r");  // a stray one inside a line
    FillGameClassData a, b;
    ASSERT_EQ(a.ParseFromData(lf, 3, 3), std::nullopt);
    ASSERT_EQ(b.ParseFromData(crlf, 3, 3), std::nullopt);
    EXPECT_EQ(b.kavoObjName, "kavo");
    EXPECT_EQ(a.gridData, b.gridData);
    EXPECT_EQ(a.bubbleDialogueNames, b.bubbleDialogueNames);
}

TEST(FillGameClassDataTest, BoardStreamIgnoresLineBreaks) {
    FillGameClassData rows, oneLine, ragged;
    ASSERT_EQ(rows.ParseFromData(kHeader + "120\n213\n031", 3, 3), std::nullopt);
    ASSERT_EQ(oneLine.ParseFromData(kHeader + "120213031", 3, 3), std::nullopt);
    // Joined up, 1, an empty line, 2021 and 3031 give 120213031, the same nine cells as the other
    // two, so a row's length in the text carries no meaning.
    ASSERT_EQ(ragged.ParseFromData(kHeader + "1\n\n2021\n3031\n", 3, 3), std::nullopt);
    EXPECT_EQ(rows.gridData, oneLine.gridData);
    EXPECT_EQ(rows.gridData, ragged.gridData);
}

TEST(FillGameClassDataTest, ShortStreamLeavesHoles) {
    FillGameClassData data;
    ASSERT_EQ(data.ParseFromData(kHeader + "12", 2, 2), std::nullopt);
    EXPECT_EQ(data.gridData, (std::vector<int>{1, 2, 0, 0}));
    // The same object is parsed again on purpose: the 1 and 2 of the parse before must not survive
    // into the new grid.
    ASSERT_EQ(data.ParseFromData(kHeader, 2, 2), std::nullopt);  // no board lines at all
    EXPECT_EQ(data.gridData, (std::vector<int>{0, 0, 0, 0}));
}

// One leading plus and blanks on either side are accepted; the refused cases further down show
// that "+-3" and "12 steps" are not.
TEST(FillGameClassDataTest, HeaderNumbersAcceptBlanksAndSigns) {
    FillGameClassData data;
    ASSERT_EQ(data.ParseFromData(" +2\t\n+4 \na\nb\nc\nd\ne\nf\n1", 1, 1), std::nullopt);
    EXPECT_EQ(data.finalColorIndex, 2);
    EXPECT_EQ(data.maxStep, 4);
}

// Names are looked up by position, so the two blanks in "x  y" yield an empty name between them
// and y stays at index 2. An empty line likewise gives one empty name, not an empty list.
TEST(FillGameClassDataTest, BubbleLineKeepsEmptyNames) {
    FillGameClassData data;
    ASSERT_EQ(data.ParseFromData("1\n1\na\nb\nc\nx  y\nm\nk\n1", 1, 1), std::nullopt);
    EXPECT_EQ(data.bubbleDialogueNames, (std::vector<std::string>{"x", "", "y"}));
    ASSERT_EQ(data.ParseFromData("1\n1\na\nb\nc\n\nm\nk\n1", 1, 1), std::nullopt);
    EXPECT_EQ(data.bubbleDialogueNames, (std::vector<std::string>{""}));
}

TEST(FillGameClassDataTest, BubbleNameOutsideTheListIsEmpty) {
    FillGameClassData data;
    ASSERT_EQ(data.ParseFromData(kHeader + "1", 1, 1), std::nullopt);
    EXPECT_EQ(data.GetBubbleDialogueName(0), "bubble_a");
    EXPECT_EQ(data.GetBubbleDialogueName(1), "bubble_b");
    EXPECT_EQ(data.GetBubbleDialogueName(-1), "");
    EXPECT_EQ(data.GetBubbleDialogueName(2), "");
}

// Blanks around a name are invisible in an editor; inside a name they stay.
TEST(FillGameClassDataTest, NamesAreTrimmedButKeepTheirInnerBlanks) {
    FillGameClassData data;
    // The bubble line "x y \t" must give two names, so its ends are trimmed before it is split;
    // otherwise the trailing blanks would add empty names. The ideographic space U+3000 counts as
    // a blank too.
    ASSERT_EQ(data.ParseFromData("1\n1\n a b\nwin \n\nx y \t\nmusic x\u3000\nKavo \r\n1", 1, 1),
              std::nullopt);
    EXPECT_EQ(data.startDialogueName, "a b");
    EXPECT_EQ(data.winDialogueName, "win");
    EXPECT_EQ(data.loseDialogueName, "");
    EXPECT_EQ(data.bubbleDialogueNames, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(data.bgmName, "music x");
    EXPECT_EQ(data.kavoObjName, "Kavo");
}

// The name becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest allows there. reasonPart need only occur somewhere in the reason.
struct MalformedCase {
    const char* name;
    std::string text;
    const char* reasonPart;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedLevelTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedLevelTest, IsRefusedWithAReason) {
    FillGameClassData data;
    std::optional<std::string> reason = data.ParseFromData(GetParam().text, 3, 3);
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find(GetParam().reasonPart), std::string::npos) << *reason;
}

INSTANTIATE_TEST_SUITE_P(
    FillLevel, MalformedLevelTest,
    testing::Values(
        MalformedCase{"SevenLines", "3\n12\na\nb\nc\nd\ne", "only 7 lines"},
        MalformedCase{"EmptyText", "", "only 1 lines"},
        MalformedCase{"FinalColourNotANumber", "x\n12\na\nb\nc\nd\ne\nf\n1", "line 1"},
        MalformedCase{"StepsWithTrailingText", "3\n12 steps\na\nb\nc\nd\ne\nf\n1", "line 2"},
        MalformedCase{"EmptyStepsLine", "3\n\na\nb\nc\nd\ne\nf\n1", "line 2"},
        // Budgets that overflowed the step count (UBSan in the fill game) or make no level.
        MalformedCase{"StepsIntMin", "3\n-2147483648\na\nb\nc\nd\ne\nf\n1",
                      "line 2 (steps) -2147483648 is outside 1-9999"},
        MalformedCase{"StepsIntMax", "3\n2147483647\na\nb\nc\nd\ne\nf\n1",
                      "line 2 (steps) 2147483647 is outside 1-9999"},
        MalformedCase{"StepsZero", "3\n0\na\nb\nc\nd\ne\nf\n1", "line 2 (steps) 0 is outside"},
        MalformedCase{"StepsNegative", "3\n-4\na\nb\nc\nd\ne\nf\n1",
                      "line 2 (steps) -4 is outside"},
        MalformedCase{"StepsTenThousand", "3\n10000\na\nb\nc\nd\ne\nf\n1",
                      "line 2 (steps) 10000 is outside"},
        MalformedCase{"DoubleSign", "+-3\n1\na\nb\nc\nd\ne\nf\n1", "line 1"},
        MalformedCase{"LetterOnTheBoard", kHeader + "120\n2a3\n031", "line 10 column 2"},
        MalformedCase{"BlankOnTheBoard", kHeader + "120 \n213\n031", "line 9 column 4"},
        MalformedCase{"TooManyCells", kHeader + "120\n213\n0311", "more than 9 cells"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumo
