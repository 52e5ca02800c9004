/*
 * Checks how a level text becomes a BoxPuzClassData and what its queries then answer. A text is
 * seven header lines followed by the board rows; ParseFromData fills the fields and returns
 * nullopt, or the reason it could not. The tests of bubble types, dialogue names, step ranges and
 * step bubbles set the fields directly and skip the parser. Each test builds its own data and
 * shares only constants.
 */
#include "game/box/box_puz_class_data.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lumo {
namespace {

// A 3 x 2 board with a best of 20 steps. The closing line break matters: what a test appends
// starts as board row 0.
const std::string kHeader = "3\n2\nwin_a win_b win_c win_d\nstep\nb0 b1 b2\nbox_bgm\n20\n";

// A problem is recorded with EXPECT, since ASSERT needs a function returning void; the data is
// returned either way.
BoxPuzClassData Parsed(const std::string& text) {
    BoxPuzClassData data;
    auto problem = data.ParseFromData(text);
    EXPECT_EQ(problem, std::nullopt) << text;
    return data;
}

TEST(BoxPuzClassDataTest, ReadsEveryHeaderFieldAndTheBoard) {
    // Cells lie row after row, so (x, y) is gridData[y * 3 + x]: the '1' at (1, 1) is cell 4. The
    // last row needs no line break.
    const BoxPuzClassData data = Parsed(kHeader + "opg\nb1o");
    EXPECT_EQ(data.width, 3);
    EXPECT_EQ(data.height, 2);
    EXPECT_EQ(data.winDialogues, (std::vector<std::string>{"win_a", "win_b", "win_c", "win_d"}));
    EXPECT_EQ(data.bubblePlayerType, "step");
    EXPECT_EQ(data.bubbleDialogues, (std::vector<std::string>{"b0", "b1", "b2"}));
    EXPECT_EQ(data.bgmName, "box_bgm");
    EXPECT_EQ(data.bestStep, 20);
    EXPECT_EQ(data.gridData, (std::vector<char16_t>{u'o', u'p', u'g', u'b', u'1', u'o'}));
}

TEST(BoxPuzClassDataTest, WindowsLineEndsParseLikeUnixOnes) {
    const std::string lf = kHeader + "opg\nb1o\n";
    std::string crlf;
    for (char c : lf) {
        // A '\r' left on its line would end up in the type, as "step\r", or be a seventh cell
        // after the last row.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const BoxPuzClassData a = Parsed(lf), b = Parsed(crlf);
    EXPECT_EQ(a.gridData, b.gridData);
    EXPECT_EQ(a.bgmName, b.bgmName);
    EXPECT_EQ(a.bubblePlayerType, b.bubblePlayerType);
    EXPECT_EQ(a.winDialogues, b.winDialogues);
}

TEST(BoxPuzClassDataTest, NameListsKeepEmptyEntries) {
    // The two blanks after win_a enclose an empty name; dropping it would move win_b from index 2
    // to 1. An empty line is one empty name, not an empty list.
    const BoxPuzClassData data = Parsed("1\n1\nwin_a  win_b\ntime\n\nbgm\n5\np");
    EXPECT_EQ(data.winDialogues, (std::vector<std::string>{"win_a", "", "win_b"}));
    EXPECT_EQ(data.bubbleDialogues, (std::vector<std::string>{""}));
}

// Blanks around a name are invisible in an editor; the name must still find its dialogue.
TEST(BoxPuzClassDataTest, HeaderNamesAreTrimmed) {
    // The blank after win_b must not count as a separator, which would add an empty third name.
    const BoxPuzClassData data = Parsed("1\n1\nwin_a win_b \ntime \n b0\nbgm\t\n5\np");
    EXPECT_EQ(data.winDialogues, (std::vector<std::string>{"win_a", "win_b"}));
    EXPECT_EQ(data.bubblePlayerType, "time");
    EXPECT_TRUE(data.IsTimeType());
    EXPECT_EQ(data.bubbleDialogues, (std::vector<std::string>{"b0"}));
    EXPECT_EQ(data.bgmName, "bgm");
}

TEST(BoxPuzClassDataTest, RowsFillTheBoardAsWritten) {
    struct Case {
        const char* rows;
        std::u16string cells;  // 3 x 2, code 0 where nothing was written
    };
    // Row y starts at cell y * 3 whatever the row before it wrote. In "opgb" the 'b' runs on into
    // cell 3, where row 1 starts, so a '1' there replaces it.
    const std::vector<Case> cases{
        {"op\nb", std::u16string{u'o', u'p', 0, u'b', 0, 0}},       // short rows end in code 0
        {"opgb\n", std::u16string{u'o', u'p', u'g', u'b', 0, 0}},   // a long row runs on
        {"opgb\n1", std::u16string{u'o', u'p', u'g', u'1', 0, 0}},  // and is overwritten
        {"\nbg1", std::u16string{0, 0, 0, u'b', u'g', u'1'}},       // an empty line writes nothing
        {"", std::u16string(6, 0)},
        // One character, however many bytes it takes, is one cell.
        {"箱p\n", std::u16string{u'箱', u'p', 0, 0, 0, 0}},
        // Beyond 16 bits a character reads as the replacement character, never as 'g'.
        {"\xF0\x90\x81\xA7", std::u16string{u'\uFFFD', 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const BoxPuzClassData data = Parsed("3\n2\nw\ntime\nb\nbgm\n10\n" + std::string(c.rows));
        EXPECT_EQ(std::u16string(data.gridData.begin(), data.gridData.end()), c.cells) << c.rows;
    }
}

TEST(BoxPuzClassDataTest, IsCharReadsTheParsedLevelAndNothingOffIt) {
    // The short second row leaves (1, 1) and (2, 1) at code 0. IsChar takes the column first, then
    // the row.
    const BoxPuzClassData data = Parsed(kHeader + "gpg\nb");
    EXPECT_TRUE(data.IsChar(0, 0, u'g'));
    EXPECT_TRUE(data.IsChar(2, 0, u'g'));
    EXPECT_TRUE(data.IsChar(0, 1, u'b'));
    EXPECT_FALSE(data.IsChar(-1, 0, u'g'));
    EXPECT_FALSE(data.IsChar(3, 0, u'g'));  // would be (0, 1) if read past the row
    EXPECT_FALSE(data.IsChar(0, 2, u'g'));
    EXPECT_FALSE(data.IsChar(0, -1, u'g'));
    // The code-0 cells at the end of the short row are none of the board characters.
    for (char16_t c : {u'p', u'b', u'o', u'0', u'1', u'g'}) {
        EXPECT_FALSE(data.IsChar(1, 1, c)) << static_cast<int>(c);
        EXPECT_FALSE(data.IsChar(2, 1, c)) << static_cast<int>(c);
    }
}

TEST(BoxPuzClassDataTest, HeaderNumbersAcceptBlanksAndSigns) {
    const BoxPuzClassData data = Parsed(" 2 \n\t+1\nw\ntime\nb\nbgm\n -4\npb");
    EXPECT_EQ(data.width, 2);
    EXPECT_EQ(data.height, 1);
    EXPECT_EQ(data.bestStep, -4);
}

TEST(BoxPuzClassDataTest, MalformedTextsSayWhy) {
    // Lines and columns count from 1, and an empty text is still one line. On the 2 x 1 board "pb"
    // fills both cells, so a 'g' on the next line has none left. 100000 x 100000 is beyond a
    // 32-bit int, so the size check needs a wider product.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"3\n2\nw\ntime\nb\nbgm", "only 6 lines, the header needs 7"},
        {"", "only 1 lines, the header needs 7"},
        {"three\n2\nw\ntime\nb\nbgm\n5\n", "line 1 (width) is not a number: \"three\""},
        {"3\n2x\nw\ntime\nb\nbgm\n5\n", "line 2 (height) is not a number: \"2x\""},
        {"3\n2\nw\ntime\nb\nbgm\n\n", "line 7 (best steps) is not a number: \"\""},
        {"0\n2\nw\ntime\nb\nbgm\n5\n", "the board size 0 x 2 is not positive"},
        {"3\n-1\nw\ntime\nb\nbgm\n5\n", "the board size 3 x -1 is not positive"},
        {"100000\n100000\nw\ntime\nb\nbgm\n5\n",
         "the board of 100000 x 100000 cells is larger than 16384"},
        {"2\n1\nw\ntime\nb\nbgm\n5\npb\ng", "line 9 column 1: more than 2 cells for the board"},
        {"2\n1\nw\ntime\nb\nbgm\n5\npbg", "line 8 column 3: more than 2 cells for the board"},
    };
    for (const auto& [text, why] : cases) {
        BoxPuzClassData data;
        EXPECT_EQ(data.ParseFromData(text), why) << text;
    }
}

TEST(BoxPuzClassDataTest, BubbleTypesAreSpelledExactly) {
    // The type is set directly because parsing would trim "time " to "time". Any other word makes
    // both queries false.
    BoxPuzClassData data;
    for (auto [type, time, step] :
         std::vector<std::tuple<const char*, bool, bool>>{{"time", true, false},
                                                          {"step", false, true},
                                                          {"Time", false, false},
                                                          {"Step", false, false},
                                                          {"time ", false, false},
                                                          {"", false, false}}) {
        data.bubblePlayerType = type;
        EXPECT_EQ(data.IsTimeType(), time) << type;
        EXPECT_EQ(data.IsStepType(), step) << type;
    }
}

TEST(BoxPuzClassDataTest, DialogueNamesWrapAroundTheirLists) {
    BoxPuzClassData data;
    data.winDialogues = {"first", "second"};
    // With two names, 3 wraps to index 1. The C++ remainder of -1 is -1, so a negative range has
    // to be lifted to 1 before indexing.
    EXPECT_EQ(data.GetWinDialogue(3), "second");
    EXPECT_EQ(data.GetWinDialogue(2), "first");
    EXPECT_EQ(data.GetWinDialogue(-1), "second");
    data.winDialogues = {"only"};
    for (int range = 0; range < 4; ++range) EXPECT_EQ(data.GetWinDialogue(range), "only");
    data.winDialogues.clear();
    EXPECT_EQ(data.GetWinDialogue(0), "");
    data.bubbleDialogues = {"a", "b", "c"};
    EXPECT_EQ(data.GetBubbleDialogue(4), "b");
}

TEST(BoxPuzClassDataTest, StepRangesFollowTheBestStepCount) {
    struct Case {
        int best;
        int step;
        int range;
    };
    // The limits are 1.5, 2 and 2.5 times the best, each belonging to the lower range. For 15 they
    // are 22.5, 30 and 37.5: 22 is range 0, 23 and 30 are range 1, 37 is range 2, 38 is range 3.
    const std::vector<Case> cases{
        {20, 0, 0},  {20, 30, 0},   {20, 31, 1}, {20, 40, 1}, {20, 41, 2}, {20, 50, 2},
        {20, 51, 3}, {20, 9999, 3}, {15, 22, 0}, {15, 23, 1}, {15, 30, 1}, {15, 37, 2},
        {15, 38, 3}, {1, 1, 0},     {1, 2, 1},   {1, 3, 3},   {0, 0, 0},   {0, 1, 3},
    };
    BoxPuzClassData data;
    for (const Case& c : cases) {
        data.bestStep = c.best;
        EXPECT_EQ(data.GetRangeIndex(c.step), c.range) << "best " << c.best << " step " << c.step;
    }
}

TEST(BoxPuzClassDataTest, StepBubblesComeAtTheWorkedStepCounts) {
    using Due = std::vector<std::pair<int, int>>;  // step, bubble index
    // After bubble 0 at step 10, the counts fit 10 steps before and after each range limit,
    // rounded down, kept only where the step lies in that bubble's range. For best 20, bubble 3
    // would come at 40 - 10 = 30, which is still range 0, so it is left out. For best 40, bubbles
    // 2 and 3 both fall on 70 and the lower index wins.
    const std::vector<std::pair<int, Due>> cases{
        {100, {{10, 0}, {140, 1}, {160, 2}, {190, 3}, {210, 4}, {240, 5}, {260, 6}}},
        {40, {{10, 0}, {50, 1}, {70, 2}, {90, 4}, {110, 6}}},
        {20, {{10, 0}, {20, 1}, {40, 2}, {50, 4}, {60, 6}}},
        {10, {{5, 1}, {10, 0}, {35, 6}}},
        {15, {{10, 0}, {12, 1}, {47, 6}}},
    };
    BoxPuzClassData data;
    data.bubbleDialogues = {"b0", "b1", "b2", "b3", "b4", "b5", "b6"};
    for (const auto& [best, expected] : cases) {
        data.bestStep = best;
        Due due;
        // Asking at every step makes an extra bubble fail the comparison just as a missing one
        // does.
        for (int step = 0; step <= 2000; ++step)
            if (auto index = data.GetStepBubbleIndexByStep(step)) {
                due.emplace_back(step, *index);
                EXPECT_EQ(data.GetStepBubbleByStep(step), "b" + std::to_string(*index));
            }
        EXPECT_EQ(due, expected) << "best " << best;
    }
}

TEST(BoxPuzClassDataTest, AStepBubbleBeyondTheNamesIsNone) {
    BoxPuzClassData data;
    data.bestStep = 20;
    data.bubbleDialogues = {"b0", "b1"};
    EXPECT_EQ(data.GetStepBubbleByStep(20), "b1");
    // Bubble 2 is due at step 40 but has no name; unlike GetBubbleDialogue, this lookup does not
    // wrap. At 21 none is due.
    EXPECT_EQ(data.GetStepBubbleIndexByStep(40), 2);
    EXPECT_EQ(data.GetStepBubbleByStep(40), std::nullopt);
    EXPECT_EQ(data.GetStepBubbleByStep(21), std::nullopt);
}

TEST(BoxPuzClassDataTest, HugeBestStepCountsStayInRange) {
    BoxPuzClassData data;
    data.bestStep = 2'000'000'000;
    // 1.5 times this best is 3,000,000,000, more than an int holds, so the limits need a wider
    // type to keep the largest step in range 0.
    EXPECT_EQ(data.GetRangeIndex(2'147'483'647), 0);
    EXPECT_EQ(data.GetStepBubbleIndexByStep(10), 0);
    data.bestStep = -2'000'000'000;
    EXPECT_EQ(data.GetRangeIndex(0), 3);
    EXPECT_EQ(data.GetStepBubbleIndexByStep(0), std::nullopt);
}

}  // namespace
}  // namespace lumo
