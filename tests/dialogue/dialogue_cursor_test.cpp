// A dialogue script read as the window's actions, without a window: what each line means, which
// lines wait for the player, and what is passed over.

#include "game/dialogue/dialogue_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/param_names.h"

namespace lumo {
namespace {

using Kind = DialogueActionKind;

// Fields not set here keep their defaults, so an expected action also says that the cursor left
// the other fields alone.
DialogueAction Act(Kind kind, std::string text = {}) {
    DialogueAction a;
    a.kind = kind;
    a.text = std::move(text);
    return a;
}
// An empty character and expression stand for clearing the slot, which is what "figure left null"
// gives.
DialogueAction Figure(bool left, std::string chara, std::string expression) {
    DialogueAction a = Act(Kind::Figure);
    a.left = left;
    a.chara = std::move(chara);
    a.expression = std::move(expression);
    return a;
}
// The reason travels in the action's text, and the script line itself in lineText.
DialogueAction Skip(int line, std::string reason, std::string text) {
    DialogueAction a = Act(Kind::SkipLine, std::move(reason));
    a.line = line;
    a.lineText = std::move(text);
    return a;
}

// Every action of the script from the start to its End.
std::vector<DialogueAction> Walk(const std::string& text) {
    // Feeds each step's next index into the following call, as a caller running the script would.
    DialogueData script;
    script.Load(text);
    std::vector<DialogueAction> actions;
    int index = 0;
    // The bound keeps a cursor that stops advancing from hanging the test. The list then comes
    // back without its End and the comparison fails.
    for (int guard = 0; guard < 100; ++guard) {
        const DialogueStep step = NextDialogueAction(script, index);
        // Equal is allowed because End does not move the index.
        EXPECT_GE(step.next, index) << "the cursor never goes back";
        index = step.next;
        actions.push_back(step.action);
        if (step.action.kind == Kind::End) break;
    }
    return actions;
}

// One script with all the actions it must give, the closing End included.
struct CursorCase {
    const char* name;
    std::string script;
    std::vector<DialogueAction> actions;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogueCursorWalk : public testing::TestWithParam<CursorCase> {};

TEST_P(DialogueCursorWalk, YieldsTheActionsInScriptOrder) {
    EXPECT_EQ(Walk(GetParam().script), GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DialogueCursorWalk,
    testing::Values(CursorCase{"EmptyScriptEndsAtOnce", "", {Act(Kind::End)}},
                    CursorCase{"StageLinesThenASay",
                               "bg room\nbgm story\nsfx door\nname 露莫\nsay 你好 呀",
                               {Act(Kind::Background, "room"), Act(Kind::Music, "story"),
                                Act(Kind::Sound, "door"), Act(Kind::Name, "露莫"),
                                Act(Kind::Say, "你好 呀"), Act(Kind::End)}},
                    CursorCase{"BackgroundNameIsTrimmed",
                               "bg \u3000room\u3000",
                               {Act(Kind::Background, "room"), Act(Kind::End)}},
                    CursorCase{"NobodySpeaks",
                               "name null\nname\nname \u3000",
                               {Act(Kind::Name), Act(Kind::Name), Act(Kind::Name), Act(Kind::End)}},
                    CursorCase{"FiguresShownAndCleared",
                               "figure left kavo smile\nfigure right rell sad\nfigure left null",
                               {Figure(true, "kavo", "smile"), Figure(false, "rell", "sad"),
                                Figure(true, "", ""), Act(Kind::End)}},
                    CursorCase{"AShortFigureLineIsSkippedWithItsNumber",
                               "say 一\nfigure left kavo\nsay 二",
                               {Act(Kind::Say, "一"),
                                Skip(2, "a figure needs a slot, a character and an expression",
                                     "figure left kavo"),
                                Act(Kind::Say, "二"), Act(Kind::End)}},
                    CursorCase{"EmptySayHidesThePanel",
                               "say\nsay 三",
                               {Act(Kind::HidePanel), Act(Kind::Say, "三"), Act(Kind::End)}},
                    CursorCase{"ClickAndFadeWait",
                               "click\nfade\nbg night",
                               {Act(Kind::WaitClick), Act(Kind::Fade),
                                Act(Kind::Background, "night"), Act(Kind::End)}},
                    CursorCase{
                        "UnknownWordsAreSkippedWithTheirLine",
                        "SAY hi\nwobble\nsay ok",
                        {Skip(1, "unknown command", "SAY hi"), Skip(2, "unknown command", "wobble"),
                         Act(Kind::Say, "ok"), Act(Kind::End)}}),
    lumo::test::ByCaseName{});

// The two lists split the kinds by whether a run of actions has to pause there. A skipped line is
// in the second list, so a bad line never holds up the dialogue.
TEST(DialogueCursor, OnlyWhatNeedsThePlayerOrTheFadeStopsTheRun) {
    for (Kind kind : {Kind::Say, Kind::HidePanel, Kind::WaitClick, Kind::Fade, Kind::End})
        EXPECT_TRUE(StopsTheRun(kind)) << static_cast<int>(kind);
    for (Kind kind :
         {Kind::Background, Kind::Music, Kind::Sound, Kind::Figure, Kind::Name, Kind::SkipLine})
        EXPECT_FALSE(StopsTheRun(kind)) << static_cast<int>(kind);
}

TEST(DialogueCursor, TheIndexAfterAnActionIsPastItsLineAndEndStaysAtTheEnd) {
    DialogueData script;
    // The remark takes no index, which leaves three instructions: wobble at 0, say at 1 and click
    // at 2.
    script.Load("; a remark\nwobble\nsay 一\nclick");
    // Comments are dropped by the parse; each instruction is one step.
    DialogueStep unknown = NextDialogueAction(script, 0);
    // The reported line counts instructions and not lines of text: wobble is on the second line of
    // the text but is reported as 1.
    EXPECT_EQ(unknown.action, Skip(1, "unknown command", "wobble"));
    EXPECT_EQ(unknown.next, 1);
    DialogueStep say = NextDialogueAction(script, unknown.next);
    EXPECT_EQ(say.action, Act(Kind::Say, "一"));
    EXPECT_EQ(say.next, 2);
    DialogueStep click = NextDialogueAction(script, say.next);
    EXPECT_EQ(click.next, 3);
    DialogueStep end = NextDialogueAction(script, click.next);
    EXPECT_EQ(end.action.kind, Kind::End);
    // End's index equals the number of instructions, so asking again from there gives End again.
    EXPECT_EQ(end.next, 3);
    // An index far beyond the script is brought back to 3 and not kept at 99.
    EXPECT_EQ(NextDialogueAction(script, 99).next, 3) << "past the end: at the end";
}

}  // namespace
}  // namespace lumo
