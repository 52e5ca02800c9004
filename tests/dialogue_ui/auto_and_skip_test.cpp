// Auto-advance and skipping read text through the real scene: auto waits a second and a set
// time per character after each shown line, a click stops it or advances as chosen; skip runs
// through lines read before, also in an earlier run of the game, and stops at the first unread
// line and at a click; both end with their script, where the story hands over to a mini-game.

#include <string>

#include "engine/input/key.h"
#include "engine/prefs/preferences.h"
#include "game/config/player_settings.h"
#include "game/config/read_lines.h"
#include "game/menu/tutorial_ui.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;
using Flow = DialogueUI::Flow;

// Drives the dialogue with simulated keys, clicks and frames, then reads its flow, index and label
// to see how far it went. Read marks are kept in the preferences by script name and line number,
// so a test makes a line "read" by storing marks or by showing the same named script twice. The
// index counts instructions already run: it is 1 while the first line is on show. The last tests
// boot the whole game and start from the menu instead.
class AutoAndSkip : public StoryTest {
  protected:
    // Frames from the moment the line is whole until the dialogue moves past it (-1: not
    // within ten seconds).
    int FramesUntilItMovesOn() {
        // Taken before the typing ends, so that a move made right afterwards is still noticed.
        const int at = dialogue().index;
        EXPECT_TRUE(run->StepUntil([&] { return !dialogue().isSaying; }));
        for (int frames = 0; frames < 600; ++frames) {
            // The dialogue closing counts as moving on too, since a script's last line has no next
            // index to reach.
            if (dialogue().index != at || !RunGameDialogueShown()) return frames;
            run->Step();
        }
        return -1;
    }
    static bool RunGameDialogueShown() { return GameRun::DialogueShown(); }
    std::string LineShown() { return dialogue().m_lblContent->Text(); }
    // A story of 40 lines, all read before; skipping takes a frame a line.
    void StartReadStory() {
        std::string text;
        for (int i = 0; i < 40; ++i) text += "say 第" + std::to_string(i) + "句\n";
        ReadLines read;
        for (int line = 1; line <= 40; ++line) read.Add("long_story", line);
        // Stored before the dialogue starts, because the first line is shown, and judged read or
        // unread, at the start.
        run->E().Prefs().SetString(ReadLines::kKey, read.Encode());
        dialogue().StartDialogue(Script(text, "long_story"));
    }
};

struct AutoCase {
    float perCharacter;  // seconds
    const char* line;
    int characters;
};

TEST_F(AutoAndSkip, AutoWaitsASecondAndTheSetTimePerCharacterAfterEachLine) {
    // Short and long lines are each paired with a small and a large delay, so a wait that ignored
    // either factor would fail. Five characters at 0.010 s give 1.05 s, or 63 frames; twenty at
    // 0.050 s give 2 s, or 120 frames.
    const AutoCase cases[] = {
        {0.010f, "一二三四五", 5},
        {0.050f, "一二三四五", 5},
        {0.010f, "一二三四五六七八九十一二三四五六七八九十", 20},
        {0.050f, "一二三四五六七八九十一二三四五六七八九十", 20},
    };
    for (const AutoCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.perCharacter) + " s a character, " +
                     std::to_string(c.characters) + " characters");
        player_settings::SetAutoDelayPerCharacter(run->E().Prefs(), c.perCharacter);
        dialogue().StartDialogue(Script(std::string("say ") + c.line + "\nsay 下一句"));
        run->D().PressKey(Key::A);
        ASSERT_EQ(dialogue().flow, Flow::Auto);
        const float seconds = 1.0f + c.perCharacter * static_cast<float>(c.characters);
        // The count starts once typing has finished, so typing speed does not enter into it. The
        // tolerance of one and a half frames allows for rounding to whole frames.
        EXPECT_NEAR(FramesUntilItMovesOn(), seconds * 60, 1.5);
        EXPECT_EQ(LineShown(), "下一句");
        EXPECT_EQ(dialogue().flow, Flow::Auto) << "auto goes on with the next line";
        // The key is a toggle, so auto has to be off again before the next case presses it.
        run->D().PressKey(Key::A);
        EXPECT_EQ(dialogue().flow, Flow::Manual) << "A again switches it off";
    }
}

TEST_F(AutoAndSkip, AutoWaitsWhileThePanelIsHiddenAndTheSettingsAreOpen) {
    dialogue().StartDialogue(Script("say 一二\nsay 下一句"));
    run->D().PressKey(Key::A);
    ASSERT_TRUE(run->StepUntil([&] { return !dialogue().isSaying; }));
    // A right click hides the panel and the next one brings it back. Three seconds would be more
    // than enough for a two-character line if the wait ran on.
    RightClick();
    run->Seconds(3);
    EXPECT_EQ(dialogue().index, 1) << "not while the panel is hidden";
    RightClick();
    run->D().PressKey(Key::Escape);
    run->Seconds(3);
    EXPECT_EQ(dialogue().index, 1) << "not while the game is paused";
    run->D().PressKey(Key::Escape);
    run->Seconds(1.2);
    EXPECT_EQ(LineShown(), "下一句");
}

struct ClickCase {
    const char* name;
    bool advances;
};

TEST_F(AutoAndSkip, AClickDuringAutoStopsItOrAdvancesAsChosen) {
    for (const ClickCase c : {ClickCase{"stops", false}, ClickCase{"advances", true}}) {
        SCOPED_TRACE(c.name);
        player_settings::SetAutoClickAdvances(run->E().Prefs(), c.advances);
        dialogue().StartDialogue(Script("say 一二\nsay 下一句"));
        run->D().PressKey(Key::A);
        ASSERT_TRUE(run->StepUntil([&] { return !dialogue().isSaying; }));
        run->Seconds(0.3);  // clear of the click guard
        Click();
        if (c.advances) {
            EXPECT_EQ(LineShown(), "下一句");
            EXPECT_EQ(dialogue().flow, Flow::Auto);
        } else {
            EXPECT_EQ(LineShown(), "一二");
            EXPECT_EQ(dialogue().flow, Flow::Manual);
            run->Seconds(3);
            EXPECT_EQ(LineShown(), "一二") << "auto is off";
        }
        // The advancing case leaves auto on. A case added after it would then switch auto off with
        // its own key press.
        dialogue().SetFlow(Flow::Manual);
    }
}

TEST_F(AutoAndSkip, ThePanelButtonsSwitchAutoAndSkipAndShowWhichIsOn) {
    StartReadStory();
    auto lit = [&](engine::Button& button) {
        return button.GetObject().GetComponent<engine::UiImage>()->GetColor() ==
               DialogueUI::kFlowOn;
    };
    run->Click("DialogueUI/root/m_goFlow/m_btnAuto");
    EXPECT_EQ(dialogue().flow, Flow::Auto);
    // Index 1 means the first line is still the current one.
    EXPECT_EQ(dialogue().index, 1) << "the button's click is not also an advance";
    EXPECT_TRUE(lit(*dialogue().m_btnAuto));
    run->Click("DialogueUI/root/m_goFlow/m_btnSkip");
    EXPECT_EQ(dialogue().flow, Flow::Skip);
    EXPECT_TRUE(lit(*dialogue().m_btnSkip));
    EXPECT_FALSE(lit(*dialogue().m_btnAuto));
    run->Click("DialogueUI/root/m_goFlow/m_btnSkip");
    EXPECT_EQ(dialogue().flow, Flow::Manual);
    EXPECT_FALSE(lit(*dialogue().m_btnSkip));
    RightClick();
    EXPECT_FALSE(run->Active("DialogueUI/root/m_goFlow")) << "hidden with the panel";
}

TEST_F(AutoAndSkip, SkipRunsThroughReadLinesAndStopsAtTheFirstUnreadOne) {
    const std::string text = "say 一\nsay 二\nclick\nsay 三\nsay 四";
    // Read the first two lines once.
    dialogue().StartDialogue(Script(text, "skip_story"));
    // These clicks bring the script to its second line and no further, so the first two lines get
    // marked and "三" stays unread.
    run->Seconds(0.3);
    Click();
    run->Seconds(0.3);
    Click();
    run->Seconds(0.3);
    ASSERT_EQ(LineShown(), "二");
    EXPECT_FALSE(dialogue().lineWasRead);
    // The marks are found again because the script name is the same; another name would start with
    // no read lines.
    dialogue().StartDialogue(Script(text, "skip_story"));
    EXPECT_TRUE(dialogue().lineWasRead);
    run->D().PressKey(Key::Tab);
    // Skip switches itself off on meeting an unread line, so the return to manual is the sign that
    // it has stopped.
    ASSERT_TRUE(run->StepUntil([&] { return dialogue().flow == Flow::Manual; }, 1));
    EXPECT_EQ(LineShown(), "三") << "past the read lines and the click, to the first unread";
    EXPECT_TRUE(dialogue().isSaying) << "typed as usual";
    EXPECT_FALSE(dialogue().lineWasRead);
}

TEST_F(AutoAndSkip, AClickStopsTheSkip) {
    StartReadStory();
    run->D().PressKey(Key::Tab);
    ASSERT_EQ(dialogue().flow, Flow::Skip);
    Click();
    EXPECT_EQ(dialogue().flow, Flow::Manual);
    const int stoppedAt = dialogue().index;
    // Proves that the click stopped the skip, and not the end of the story.
    EXPECT_LT(stoppedAt, 40);
    run->Seconds(1);
    EXPECT_EQ(dialogue().index, stoppedAt) << "the click only stopped it";
}

TEST_F(AutoAndSkip, ANewlyReadLineIsOnDiskAtTheEndOfItsFrameInOneWrite) {
    // Opens a second preferences object on the same file, so the check sees what was written to
    // disk and not what the running game holds in memory.
    auto onDisk = [&] {
        engine::Log log;
        engine::Preferences prefs(run->PrefsFile(), log);
        prefs.Load();
        return ReadLines::Stored(prefs);
    };
    // Saves made before the dialogue starts must not count, so the checks compare with this
    // number.
    const std::size_t before = run->E().Prefs().CompletedSaves();
    dialogue().StartDialogue(Script("say 一\nsay 二", "stored_story"));
    run->Step();
    EXPECT_TRUE(onDisk().Has("stored_story", 1)) << "not only when the game quits";
    EXPECT_FALSE(onDisk().Has("stored_story", 2));
    EXPECT_EQ(run->E().Prefs().CompletedSaves(), before + 1);
    dialogue().StartDialogue(Script("say 一\nsay 二", "stored_story"));
    // Ten frames leave the first line on show. The second, which is still unread, would cause a
    // write of its own.
    run->Step(10);
    EXPECT_EQ(run->E().Prefs().CompletedSaves(), before + 1) << "a line read again writes nothing";
}

TEST_F(AutoAndSkip, TheHistoryShowsLinesReadBeforeQuieterWhenAsked) {
    dialogue().StartDialogue(Script("say 旧的一句", "history_story"));
    dialogue().StartDialogue(Script("say 旧的一句\nsay 新的一句", "history_story"));
    run->Seconds(0.3);
    Click();
    run->Seconds(0.3);
    Click();  // the second line, seen for the first time
    ASSERT_EQ(LineShown(), "新的一句");
    auto colourOf = [&](const std::string& text) {
        engine::Object& content = *history().m_tfContent;
        for (std::size_t i = 2; i < content.ChildCount(); ++i) {
            engine::Object& listed = *content.Child(i);
            auto* label = listed.GetComponent<engine::Label>();
            // The previous listing is hidden at once and gone at the frame's end.
            if (listed.ActiveSelf() && label->Text().find(text) != std::string::npos)
                return label->GetColor();
        }
        // Records the failure and goes on with a default colour, since the lambda has to return
        // something.
        ADD_FAILURE() << "not listed: " << text;
        return engine::Color{};
    };
    history().Show();
    const engine::Color usual = colourOf("新的一句");
    EXPECT_EQ(colourOf("旧的一句"), usual) << "the same colour while the option is off";
    history().Close();
    player_settings::SetDimReadLines(run->E().Prefs(), true);
    // The list is closed and shown again so that it is built with the option switched on.
    history().Show();
    EXPECT_EQ(colourOf("旧的一句"), HistoryUI::kReadColor);
    EXPECT_EQ(colourOf("新的一句"), usual);
}

TEST(ReadLinesText, EncodesRangesAndKeepsWhatStillReadsOfADamagedText) {
    ReadLines read;
    for (int line : {1, 2, 3, 7, 9, 10}) read.Add("a:b;c%", line);
    read.Add("start", 4);
    // Consecutive lines join into ranges: 1, 2, 3 become 1-3, 7 stands alone and 9, 10 become
    // 9-10. The separators and the percent sign are escaped in names, so a name holding a colon or
    // semicolon still parses back whole.
    EXPECT_EQ(read.Encode(), "a%3Ab%3Bc%25:1-3,7,9-10;start:4");
    const ReadLines back = ReadLines::Parse(read.Encode());
    EXPECT_EQ(back.Encode(), read.Encode());
    EXPECT_TRUE(back.Has("a:b;c%", 9));
    EXPECT_FALSE(back.Has("a:b;c%", 8));
    struct Case {
        const char* text;
        const char* kept;
    };
    // Damage costs the smallest piece: in "x:3-1,5;y" the backward range is dropped, 5 is kept,
    // and y goes because it has no lines. An oversized range is dropped whole, not cut short.
    const Case cases[] = {
        {"x:1-3;;y:2", "x:1-3;y:2"}, {"x:3-1,5;y", "x:5"}, {"x:0,-4,a,2", "x:2"},
        {":4;x:1-999999999", ""},    {"x:1-2-3,4", "x:4"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadLines::Parse(c.text).Encode(), c.kept) << c.text;
}

// The story's own start dialogue, played through from the menu.
class StoryFlow : public ::testing::Test {
  protected:
    // A failed assertion in here returns from this helper alone; the calling test carries on.
    void StartStory() {
        run.Boot();
        run.Click("MenuUI/root/menus/m_btnStart");
        ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }));
    }
    GameRun run;
};

TEST_F(StoryFlow, AutoPlaysTheStartDialogueToItsEndAndStopsAtTheMiniGame) {
    StartStory();
    run.D().PressKey(Key::A);
    ASSERT_EQ(DialogueUI::I()->flow, Flow::Auto);
    // Two short lines: typing and a little over a second each, no click.
    ASSERT_TRUE(run.StepUntil([] { return TutorialUI::I()->IsShown(); }, 5));
    EXPECT_EQ(DialogueUI::I()->flow, Flow::Manual);
    TutorialUI::I()->Close();
    run.Seconds(1);
    EXPECT_EQ(DialogueUI::I()->flow, Flow::Manual) << "the mini-game is played by hand";
}

TEST_F(StoryFlow, SkipStopsAtTheFirstUnreadLineAfterARestart) {
    StartStory();
    // The line is still being typed, yet it already counts as read: after the restart the skip
    // passes it and stops at the second.
    run.Seconds(0.1);  // the first line seen, the second not yet
    EXPECT_EQ(DialogueUI::I()->m_lblContent->Text(), "开始吧。");
    EXPECT_TRUE(DialogueUI::I()->isSaying);
    run.Restart();
    StartStory();
    run.D().PressKey(Key::Tab);
    ASSERT_TRUE(run.StepUntil([] { return DialogueUI::I()->flow == Flow::Manual; }, 1));
    EXPECT_EQ(DialogueUI::I()->m_lblContent->Text(), "第二句。");
    EXPECT_TRUE(DialogueUI::I()->isSaying) << "the unread line is typed as usual";
    EXPECT_EQ(run.StateOf("DialogueUI")["flow"], "manual");
}

}  // namespace
}  // namespace lumo::test
