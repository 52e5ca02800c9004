// The stage of a dialogue: hiding the panel, names and the history, figures, backgrounds, the
// end of a script and the lines that are skipped.

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/config/unlock_records.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

using engine::platform::InputEvent;

// Fixture for the tests below, which run short scripts and read the dialogue's state. A script
// runs inside StartDialogue up to its first stop, a "say" or "click" line, so much can be checked
// before any frame has passed.
class DialogueStage : public StoryTest {
  protected:
    // Sends a bare touch event at one fixed point and leaves the frames to the caller, so a test
    // decides how long the finger stays down. Tap, by contrast, is a whole press and release.
    void Touch(InputEvent::Type type) {
        InputEvent e;
        e.type = type;
        e.position = {640, 300};
        Send(e);
    }
};

// Ten characters need ten typing steps, 30 frames. The line must still be typing at the end, as
// Shown() gives -1 for a whole line and the comparison with the earlier count would fail.
TEST_F(DialogueStage, RightButtonHidesThePanelAndAClickOnlyShowsItAgain) {
    dialogue().StartDialogue(Script("say 一二三四五六七八九十\nsay 下一句"));
    run->Step(3);
    RightClick();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(dialogue().isHidingTalk);
    const int before = Shown();
    run->Step(9);  // typing goes on behind the hidden panel
    EXPECT_GT(Shown(), before);
    Click();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(dialogue().isHidingTalk);
    EXPECT_TRUE(dialogue().isSaying);  // the click did nothing else
    EXPECT_EQ(dialogue().index, 1);
    // Gets past the 0.25 s click guard before the next input.
    run->Seconds(0.3);
    RightClick();
    RightClick();  // the right button shows it again as well
    EXPECT_TRUE(PanelShown());
}

TEST_F(DialogueStage, RightClickOnAPanelHiddenByAnEmptyLineDoesNothing) {
    dialogue().StartDialogue(Script("say 一\nsay\nsay 三"));
    // Three frames are one typing step, which completes a line of one character, so the click
    // advances rather than finishing the text.
    run->Step(3);
    Click();
    ASSERT_EQ(dialogue().index, 2);
    EXPECT_FALSE(PanelShown());
    RightClick();
    EXPECT_FALSE(dialogue().isHidingTalk);
    EXPECT_FALSE(PanelShown());
    run->Seconds(0.3);
    Click();
    EXPECT_EQ(dialogue().index, 3);
    EXPECT_TRUE(PanelShown());
}

// The panel toggles while the finger is still down, once half a second has passed. The release
// that follows must not count as a click, or index would move on.
TEST_F(DialogueStage, ATapIsAClickAndALongPressTogglesThePanelWithoutAdvancing) {
    dialogue().StartDialogue(Script("say 一\nsay 二二二二二二\nsay 三"));
    run->Step(3);
    run->D().Tap(engine::Vec2{640, 300});
    EXPECT_EQ(dialogue().index, 2);

    run->Seconds(0.3);
    Touch(InputEvent::Type::TouchDown);
    run->Step();
    run->Seconds(0.4);
    EXPECT_TRUE(PanelShown());  // not yet half a second
    // 0.4 s and 0.15 s make 0.55 s, just past the half second.
    run->Seconds(0.15);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(dialogue().isHidingTalk);
    Touch(InputEvent::Type::TouchUp);
    run->Step();
    EXPECT_FALSE(PanelShown());  // lifting the finger is no click
    EXPECT_EQ(dialogue().index, 2);

    Touch(InputEvent::Type::TouchDown);
    run->Step();
    run->Seconds(0.6);
    Touch(InputEvent::Type::TouchUp);
    run->Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(dialogue().index, 2);
    EXPECT_FALSE(dialogue().isSaying);  // typing finished meanwhile, untouched by the presses
    // No wait is needed before this tap: the long presses are not clicks, and the last accepted
    // tap is far more than 0.25 s back.
    run->D().Tap(engine::Vec2{640, 300});
    EXPECT_EQ(dialogue().index, 3);
}

// A line spoken before any "name" is stored with an empty header, while one after "name null" is
// stored under the narrator's name, although the name box is hidden in that case.
TEST_F(DialogueStage, LinesGoToTheHistoryWithTheirSpeakerWhenTypingStarts) {
    dialogue().StartDialogue(
        Script("say 开场白\nname 卡沃\nsay 你好\nname 卡沃\nsay 还是我\nname null\nsay 风吹过"));
    EXPECT_EQ(HistoryRecord::items.size(), 1u);  // reported as soon as typing starts
    for (int i = 0; i < 3; ++i) {
        // Twenty frames are enough for the longest of these lines (three characters, 9 frames) and
        // for the 0.25 s guard (15 frames), so each click starts the next line.
        run->Step(20);
        Click();
    }
    ASSERT_EQ(HistoryRecord::items.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"", "开场白"}, {"卡沃", "你好"}, {"卡沃", "还是我"}, {"旁白", "风吹过"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(HistoryRecord::items[i].header, expected[i].first);
        EXPECT_EQ(HistoryRecord::items[i].content, expected[i].second);
    }
    EXPECT_EQ(dialogue().currentSpeaker, "旁白");
    EXPECT_FALSE(dialogue().m_goName->ActiveSelf());
}

// A missing word, a trailing space, "null" and a full-width space all count as nobody. The first
// case leaves the box shown, so the second also proves that it gets hidden again.
TEST_F(DialogueStage, NameShowsTheBoxWithTheFirstWordOnlyAndNobodyHidesIt) {
    const std::pair<const char*, const char*> cases[] = {{"name 卡沃 多余", "卡沃"},
                                                         {"name", ""},
                                                         {"name ", ""},
                                                         {"name null", ""},
                                                         {"name 　", ""}};
    for (auto [line, shown] : cases) {
        SCOPED_TRACE(line);
        // The closing "click" keeps the dialogue open for the checks; without a stop the script
        // would end inside StartDialogue.
        dialogue().StartDialogue(Script(std::string(line) + "\nclick"));
        EXPECT_EQ(dialogue().m_lblName->Text(), shown);
        EXPECT_EQ(dialogue().m_goName->ActiveSelf(), std::string(shown) != "");
        EXPECT_EQ(dialogue().currentSpeaker, *shown ? shown : "旁白");
    }
}

// The picture keeps its proportions: 600 high becomes 576, a factor of 0.96, and 300 wide becomes
// 288. The scale starts 5 % too large, at 0.945, and settles at 0.9.
TEST_F(DialogueStage, FiguresFadeInGrowDownToTheirScaleAndStandAtTheOffset) {
    AddFigure("kavo.normal", 300, 600);
    // Set before the start, because the figure line runs inside StartDialogue and the scale is
    // checked there without a frame in between.
    GameSettingConfig::dialogue_chara_scale = 0.9f;
    dialogue().StartDialogue(Script("figure left kavo normal\nclick\nfigure left null\nclick"));
    engine::UiImage& left = *dialogue().m_imgCharaLeft;
    auto* rect = left.GetObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 576);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 288);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -40);
    EXPECT_NEAR(left.GetObject().LocalScale().x, 0.9f * 1.05f, 1e-5);
    EXPECT_NE(left.Picture(), nullptr);
    run->Step(15);  // 0.25 s of the 0.5 s fade-in
    EXPECT_GT(left.Alpha(), 0.2f);
    EXPECT_LT(left.Alpha(), 1.0f);
    run->Seconds(1.0);
    EXPECT_FLOAT_EQ(left.Alpha(), 1.0f);
    EXPECT_NEAR(left.GetObject().LocalScale().x, 0.9f, 1e-5);

    Click();  // "figure left null": out in 0.25 s, the old picture stays while it fades
    run->Step(6);
    EXPECT_GT(left.Alpha(), 0.0f);
    EXPECT_LT(left.Alpha(), 1.0f);
    // With the six frames before, this makes 16 frames or 0.267 s, past the 0.25 s fade-out.
    run->Step(10);
    EXPECT_FLOAT_EQ(left.Alpha(), 0.0f);
    EXPECT_NE(left.Picture(), nullptr);
}

// All three figure lines run before the first frame. A side that is neither "left" nor "right",
// here "x", ends up on the right, and the left image stays invisible.
TEST_F(DialogueStage, ShowingAFigureAgainFadesInFromItsCurrentOpacity) {
    AddFigure("kavo.normal");
    AddFigure("lumo.smile");
    dialogue().StartDialogue(
        Script("figure right kavo normal\nfigure right null\nfigure x lumo smile\nclick"));
    // Three tweens on one image in one run: only the last one lives.
    engine::UiImage& right = *dialogue().m_imgCharaRight;
    EXPECT_EQ(right.Picture()->name, "figure/lumo.smile");
    run->Step(2);
    EXPECT_GT(right.Alpha(), 0.0f);
    // Longer than the 0.5 s fade-in. A fade-out left alive from the second line could still pull
    // the opacity down.
    run->Seconds(0.6);
    EXPECT_FLOAT_EQ(right.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(dialogue().m_imgCharaLeft->Alpha(), 0.0f);
}

// The width sets the factor here: 1280 / 320 = 4 gives a height of 800, more than the 720 of the
// screen. Fitting the height instead (3.6) would give a width of 1152 and leave gaps at the sides.
TEST_F(DialogueStage, BackgroundsCoverTheScreenAndAMissingOneLeavesNoneUnlockingOnlyTheFirst) {
    AddBG("room", 320, 200);                      // 16:10: as wide as the screen, taller than it
    auto unlocked = CatalogyConfig::imgUnlocked;  // what the stored records already held
    // Inserting into a copy works whether or not "room" was unlocked before. The two missing
    // backgrounds must add nothing to it.
    unlocked.insert("room");
    dialogue().StartDialogue(Script("bg room\nclick\nbg  street \nbg ghost\nclick"));
    engine::UiImage& bg = *dialogue().m_imgBG;
    auto* rect = bg.GetObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(bg.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 1280);
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 800);
    Click();
    EXPECT_FLOAT_EQ(bg.Alpha(), 0.0f);
    EXPECT_EQ(bg.Picture()->name, "bg/room");  // the old picture stays, unseen
    EXPECT_EQ(CatalogyConfig::imgUnlocked, unlocked);
}

// None of these lines waits for the player. The upper-case "SAY" is not taken for "say", which
// would have stopped the script there, and the indented remark does not stop it either.
TEST_F(DialogueStage, AScriptWithoutAStopEndsInsideStartDialogue) {
    AddFigure("kavo.normal");
    for (const char* text :
         {"", "; only a remark\n\n", "name 卡沃\nbg room\nSAY 大写\n  ; 不是注释"}) {
        SCOPED_TRACE(text);
        // Cleared for each script, so that the count of one ending below covers this script alone.
        run->E().GetLog().ClearCaptured();
        dialogue().StartDialogue(Script(text));
        EXPECT_FALSE(dialogue().IsShown());
        EXPECT_EQ(dialogue().m_yieldOperationHandle, nullptr);
        EXPECT_EQ(run->CountLog("对话已结束"), 1);
    }
}

TEST_F(DialogueStage, NoScriptMarksTheHandleDoneAndClosesAtOnce) {
    dialogue().StartDialogue(Script("say 一"));
    // The test keeps its own handle, since the dialogue drops its own when it closes and the
    // result could not be read afterwards.
    YieldHandle first = dialogue().GetYieldOperationHandle();
    ASSERT_NE(first, nullptr);
    dialogue().StartDialogue(nullptr);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(dialogue().m_yieldOperationHandle, nullptr);
    EXPECT_FALSE(dialogue().IsShown());
}

// "click" is a stop of its own: the first click leaves the finished line and only the second ends
// the script and completes the handle.
TEST_F(DialogueStage, TheHandleIsDoneWhenTheLastLineIsClickedAway) {
    dialogue().StartDialogue(Script("say 一\nclick"));
    YieldHandle handle = dialogue().m_yieldOperationHandle;
    run->Step(3);
    Click();
    EXPECT_FALSE(handle->IsDone());  // waiting at "click"
    run->Seconds(0.3);
    Click();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_FALSE(dialogue().IsShown());
    EXPECT_TRUE(run->LogHas("对话已结束"));
}

// Index counts the skipped lines too: three figure lines and the "say" give 4. The script has a
// name so that its log entries can be counted, one for each skipped line, with line numbers
// starting at 1.
TEST_F(DialogueStage, AFigureLineWithoutItsWordsIsSkippedWithOneLineAndTheScriptGoesOn) {
    AddFigure("kavo.normal");
    Script("figure left\nfigure right kavo\nfigure null\nsay 继续", "short_figures");
    dialogue().StartDialogue(DialogueConfig::dialogues["short_figures"]);
    EXPECT_EQ(dialogue().index, 4);
    EXPECT_TRUE(dialogue().isSaying);
    EXPECT_EQ(run->CountLog("short_figures"), 3);
    EXPECT_TRUE(run->LogHas("dialogue short_figures line 2 skipped"));
    EXPECT_TRUE(run->LogHas("figure right kavo"));
}

TEST_F(DialogueStage, TheDumpShowsThePlayersState) {
    dialogue().StartDialogue(Script("name 露莫\nsay 你好呀"));
    // Six frames are two typing steps, and the second shows the first character, hence
    // shownCharacters 1.
    run->Step(6);
    nlohmann::json dump = run->E().DumpScene();
    std::string text = dump.dump();
    // The JSON library sorts the keys of an object, so the order written here does not matter. The
    // whole object is searched for as text, so a key added to the player's dump has to be added
    // here as well.
    const nlohmann::json expected = {{"index", 2},
                                     {"isSaying", true},
                                     {"isHidingTalk", false},
                                     {"currentSpeaker", "露莫"},
                                     {"shownCharacters", 1},
                                     {"flow", "manual"},
                                     {"lineWasRead", false}};
    EXPECT_NE(text.find(expected.dump()), std::string::npos) << text.substr(0, 2000);
}

}  // namespace
}  // namespace lumo::test
