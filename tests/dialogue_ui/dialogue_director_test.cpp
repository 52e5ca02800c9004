// What the dialogue and bubble players do through the director: the wipe under "fade", the
// story music, the debug skips, and playing by name.

#include "engine/audio/audio_source.h"
#include "engine/ui/rect_transform.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

// Runs scripts through the dialogue and bubble players and checks what the director does in
// answer: its cover rectangle, its story music source and the handles it returns. Time is stepped
// by hand, so the checks sit just before and just after a change is due. The cheat fixture differs
// from the plain one in a single scene option, and the debug keys are tried under both.
class DialogueWithDirector : public StoryTest {
  protected:
    GE& director() { return *GE::I(); }
};

TEST_F(DialogueWithDirector, FadeRunsTheNextLinesUnderTheCoverAndIgnoresClicksMeanwhile) {
    AddBG("room");
    AddBG("street");
    // The index counts instructions run: 3 is reached at "fade", 5 once the background and the
    // next line have run under the cover, and 6 after the click that follows.
    dialogue().StartDialogue(
        Script("bg room\nsay 一\nfade\nbg street\nsay 幕后换了景\nsay 再下一句"));
    run->Step(3);
    Click();
    ASSERT_EQ(dialogue().index, 3);  // at "fade"
    EXPECT_TRUE(dialogue().freezeInput);
    EXPECT_EQ(dialogue().m_imgBG->Picture()->name, "bg/room");
    run->Seconds(0.5);
    Click();  // ignored: frozen
    EXPECT_EQ(dialogue().index, 3);
    run->D().KeyDown(engine::Key::LeftCtrl);  // Ctrl too
    run->D().KeyUp(engine::Key::LeftCtrl);
    EXPECT_EQ(dialogue().index, 3);
    run->Seconds(0.4);  // 0.97 s after the fade began: the picture is still the old one...
    EXPECT_EQ(dialogue().m_imgBG->Picture()->name, "bg/room");
    // ...and the director's wipe is all but over the whole screen.
    engine::Rect cover = director().m_rectFade->LayoutRect();
    // The cover is still moving at this moment, so a few pixels at the left edge and one at the
    // right are allowed.
    EXPECT_LE(cover.x, 8);
    EXPECT_GE(cover.x + cover.w, 1279);
    run->Seconds(0.1);
    EXPECT_EQ(dialogue().m_imgBG->Picture()->name, "bg/street");
    EXPECT_EQ(dialogue().index, 5);
    EXPECT_FALSE(dialogue().freezeInput);
    run->Seconds(0.5);  // the wipe has withdrawn
    Click();
    EXPECT_EQ(dialogue().index, 6);  // clicks count again
}

TEST_F(DialogueWithDirector, StoryMusicPlaysAndFadesOutWhenTheScriptEnds) {
    dialogue().StartDialogue(Script("bgm story\nsay 有音乐"));
    // Kept from before the click, so that it can still be asked whether it is done after the
    // script has ended.
    YieldHandle handle = dialogue().m_yieldOperationHandle;
    run->Seconds(2);
    engine::AudioSource& story = *director().galMusicSource;
    ASSERT_TRUE(story.IsPlaying());
    EXPECT_GT(story.Volume(), 0.5f);
    Click();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_FALSE(dialogue().IsShown());
    // Ten frames are about a sixth of a second, short enough to catch the fade halfway. The 0.6 s
    // that follow let it finish and stop the source.
    run->Step(10);
    EXPECT_LT(story.Volume(), 1.0f);  // on its way down
    run->Seconds(0.6);
    EXPECT_FALSE(story.IsPlaying());
}

TEST_F(DialogueWithDirector, PlayDialogueByNameHandsOutTheHandle) {
    // The returned script is not needed: the call makes it available under its name, which the
    // director then looks up. An unknown name gives a null handle.
    Script("say 按名字播放", "by_name");
    YieldHandle handle = director().PlayDialogue("by_name");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle, dialogue().m_yieldOperationHandle);
    EXPECT_TRUE(dialogue().IsShown());
    EXPECT_EQ(director().PlayDialogue("not_there"), nullptr);
}

class DialogueCheats : public DialogueWithDirector {
  protected:
    SceneOptions Options() const override {
        SceneOptions o;
        o.cheat = true;
        return o;
    }
};

TEST_F(DialogueCheats, F5CompletesTheLineAndThenEndsTheScript) {
    dialogue().StartDialogue(Script("say 很长很长的一句话还没打完\nsay 第二句\nsay 第三句"));
    YieldHandle handle = dialogue().m_yieldOperationHandle;
    run->D().PressKey(engine::Key::F5);
    EXPECT_FALSE(dialogue().isSaying);
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(dialogue().IsShown());
    // Pressed straight after the first time, with no pause between. It ends the whole script
    // although two lines are left, instead of moving to the next one.
    run->D().PressKey(engine::Key::F5);  // no click guard
    EXPECT_TRUE(handle->IsDone());
    EXPECT_FALSE(dialogue().IsShown());
}

TEST_F(DialogueCheats, F6EndsTheBubbleScript) {
    bubble().StartBubble(BubbleScript("bubble a A 一\nwait 5\nbubble b B 二"));
    YieldHandle handle = bubble().m_yieldOperationHandle;
    run->D().PressKey(engine::Key::F6);
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(bubble().dlg, nullptr);
    // The bubble already on show stays, and the one after the wait does not appear.
    EXPECT_EQ(bubble().bubbles, 1);
}

TEST_F(DialogueWithDirector, WithoutCheatModeF5AndF6DoNothing) {
    dialogue().StartDialogue(Script("say 很长很长的一句话还没打完"));
    run->D().PressKey(engine::Key::F5);
    EXPECT_TRUE(dialogue().isSaying);
    // Closed first because an open dialogue holds up bubble waits.
    dialogue().Close();
    // The five-second wait keeps the script running, so a cleared script could only come from the
    // key.
    bubble().StartBubble(BubbleScript("wait 5"));
    run->D().PressKey(engine::Key::F6);
    EXPECT_NE(bubble().dlg, nullptr);
}

}  // namespace
}  // namespace lumo::test
