// Typing and advancing: the pace of the typewriter, the click guard, Ctrl, Space and Enter.

#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;

class DialogueTyping : public StoryTest {};

// At 60 frames a second a typing step takes three frames (0.05 s): step k shows k - 1
// characters and the last step shows the whole line.
struct TypingCase {
    const char* line;
    int frames;
    int shown;  // -1: the whole line
    bool saying;
};

TEST_F(DialogueTyping, TypesOneCharacterEveryStepOfAtLeastFiftyMilliseconds) {
    const TypingCase cases[] = {
        {"一二三四", 2, 0, true},
        {"一二三四", 3, 0, true},
        {"一二三四", 5, 0, true},
        {"一二三四", 6, 1, true},
        {"一二三四", 9, 2, true},
        {"一二三四", 11, 2, true},
        {"一二三四", 12, -1, false},
        // One character is whole at the first step; so is one outside the 16-bit range.
        {"嗯", 2, 0, true},
        {"嗯", 3, -1, false},
        {"😀", 3, -1, false},
        // Characters, not bytes or 16-bit units: three steps for three characters.
        {"a😀b", 6, 1, true},
        {"a😀b", 8, 1, true},
        {"a😀b", 9, -1, false},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " after " + std::to_string(c.frames) + " frames");
        dialogue().sayTimer = 0;  // what an earlier line left over carries into the next
        dialogue().StartDialogue(Script(std::string("say ") + c.line));
        ASSERT_TRUE(dialogue().isSaying);
        EXPECT_EQ(Shown(), 0);
        EXPECT_EQ(dialogue().m_lblContent->Text(), c.line);
        run->Step(c.frames);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(dialogue().isSaying, c.saying);
    }
}

TEST_F(DialogueTyping, NeverTypesFasterThanOneStepAFrame) {
    dialogue().StartDialogue(Script("say 一二三四五六"));
    // A long frame (a hitch) still reveals one character, not several.
    run->E().Frame(0.5);
    run->E().Frame(0.5);
    run->E().Frame(0.5);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(DialogueTyping, ClickWhileTypingShowsTheWholeLineAndTheNextClickRunsOn) {
    dialogue().StartDialogue(Script("say 第一句话很长很长\nsay 第二句"));
    run->Step(6);
    Click();
    EXPECT_FALSE(dialogue().isSaying);
    EXPECT_EQ(Shown(), -1);
    EXPECT_EQ(dialogue().m_lblContent->Text(), "第一句话很长很长");
    EXPECT_EQ(dialogue().index, 1);
    run->Seconds(0.3);
    Click();
    EXPECT_EQ(dialogue().index, 2);
    EXPECT_TRUE(dialogue().isSaying);
    EXPECT_EQ(dialogue().m_lblContent->Text(), "第二句");
}

TEST_F(DialogueTyping, ASecondClickWithinAQuarterSecondDoesNothing) {
    dialogue().StartDialogue(Script("say 一\nsay 二\nsay 三"));
    run->Step(3);  // the first line is whole
    Click();       // accepted: the second line starts
    ASSERT_EQ(dialogue().index, 2);
    Click();  // 2 frames later: ignored
    run->Step(3);
    Click();  // 7 frames after the first: still within 0.25 s
    EXPECT_EQ(dialogue().index, 2);
    run->Seconds(0.25);
    Click();
    EXPECT_EQ(dialogue().index, 3);
}

TEST_F(DialogueTyping, HoldingCtrlStepsEveryQuarterSecond) {
    dialogue().StartDialogue(
        Script("say 一二三四五六七八九十一二三四五六七八九十\nsay "
               "下一句也很长很长很长很长很长很长\nsay 最后"));
    run->D().KeyDown(Key::LeftCtrl);  // this frame: the first step completes the line
    EXPECT_FALSE(dialogue().isSaying);
    EXPECT_EQ(dialogue().index, 1);
    run->Step(14);  // 0.233 s later: nothing more yet
    EXPECT_EQ(dialogue().index, 1);
    run->Step(1);  // 0.25 s: the next line starts
    EXPECT_EQ(dialogue().index, 2);
    EXPECT_TRUE(dialogue().isSaying);
    run->Step(15);  // completes it
    EXPECT_EQ(dialogue().index, 2);
    EXPECT_FALSE(dialogue().isSaying);
    run->Step(15);
    EXPECT_EQ(dialogue().index, 3);
    run->D().KeyUp(Key::LeftCtrl);
    run->Step(30);
    EXPECT_EQ(dialogue().index, 3);
}

TEST_F(DialogueTyping, SpaceAndEnterAdvanceLikeAClickWithTheSameGuard) {
    for (Key key : {Key::Space, Key::Enter, Key::KeypadEnter}) {
        SCOPED_TRACE(std::string(engine::KeyName(key)));
        dialogue().StartDialogue(
            Script("say 一二三四五六七八九十一二三四五六七八九十\nsay 二\nsay 三"));
        run->Seconds(0.3);  // clear of the previous case's guard
        run->D().PressKey(key);
        EXPECT_FALSE(dialogue().isSaying);
        EXPECT_EQ(dialogue().index, 1);
        run->D().PressKey(key);  // within 0.25 s: ignored
        EXPECT_EQ(dialogue().index, 1);
        run->Seconds(0.3);
        run->D().PressKey(key);
        EXPECT_EQ(dialogue().index, 2);
    }
}

TEST_F(DialogueTyping, TheKeyboardDoesNotAdvanceWhileTheGameIsPaused) {
    dialogue().StartDialogue(Script("say 一二三四五六\nsay 二"));
    run->E().GetTime().timeScale = 0;
    run->D().PressKey(Key::Space);
    EXPECT_TRUE(dialogue().isSaying);
    run->E().GetTime().timeScale = 1;
    run->D().PressKey(Key::Space);
    EXPECT_FALSE(dialogue().isSaying);
}

}  // namespace
}  // namespace lumo::test
