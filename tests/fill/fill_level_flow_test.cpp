// The fill game's flow around its levels through the real scene: levels that can never end are
// passed over, passing over wraps like the level keys, names in level headers are trimmed, the
// appearing board can be cut short, the bubbles wait under the help page and keep clear of the
// character, and Escape leaves the retry question alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/config/dialogue_config.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_data.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/menu/confirm_ui.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "tests/fill/fill_scene_fixture.h"

namespace lumo::test {
namespace {

// Cell 0 of colour 1 beside cell 1 of colour 2: one fill of colour 2 on cell 0 wins.
const std::string kGoodLevel = FillLevel(2, 3, "12");

// Base of the tests below. An ASSERT that fails inside Play or StartFill returns from that helper
// only, so the test body still runs on after it.
class FillLevelFlow : public FillSceneFixture {
  protected:
    // Starts the fill game on `levels` and clicks through the first level's start dialogue.
    void Play(std::vector<std::string> levels) {
        StartFill(std::move(levels));
        ASSERT_TRUE(run.FinishDialogue());
    }
    // Zero-based position in the list given to StartFill, while the skip message in the log counts
    // levels from 1.
    int ClassIndex() { return FillState()["classIndex"]; }
    // Compares the dialogue on screen with the configured one of that name. DialogueShown comes
    // first, so dlg is looked at only while a dialogue is up.
    bool Playing(const char* dialogueName) {
        return run.DialogueShown() &&
               DialogueUI::I()->dlg == DialogueConfig::dialogues.at(dialogueName);
    }
};

struct UnplayableCase {
    const char* name;
    std::string level;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const UnplayableCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelThatCanNeverEnd : public FillLevelFlow,
                             public ::testing::WithParamInterface<UnplayableCase> {};

// The unplayable level stands at index 0, so starting the game has to move on to index 1 by
// itself.
TEST_P(LevelThatCanNeverEnd, IsPassedOverWithTheReasonInTheLog) {
    Play({GetParam().level, kGoodLevel});
    EXPECT_EQ(ClassIndex(), 1) << "the level that cannot end was loaded";
    EXPECT_TRUE(run.LogHas(std::string("fill level 1 of 2 skipped: ") + GetParam().reason));
    // A built board shows that the second level was really set up, not just that the index moved.
    EXPECT_FALSE(Game().gridList.empty());
}

// The palette's indices run from 0, the hole, to 9, so 0 and 10 are the nearest goals outside the
// playable colours. "22" uses a valid goal but leaves nothing to fill. The lambda turns the names
// into test name suffixes, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(FillFlow, LevelThatCanNeverEnd,
                         ::testing::Values(UnplayableCase{"FinalColourZero", FillLevel(0, 3, "12"),
                                                          "the final colour 0 is not"},
                                           UnplayableCase{"FinalColourAboveThePalette",
                                                          FillLevel(10, 3, "12"),
                                                          "the final colour 10 is not"},
                                           UnplayableCase{"BoardOfOneColour", FillLevel(2, 3, "22"),
                                                          "the board is already one colour"}),
                         [](const auto& info) { return std::string(info.param.name); });

// From index 0 the first F1 leads to 1. The second finds index 2 unplayable, since its goal is 0,
// and must go round to 0 rather than take the end of the list for the end of the chapter.
TEST_F(FillLevelFlow, TheNextLevelKeyWrapsPastAnUnplayableLastLevel) {
    Play({kGoodLevel, kGoodLevel, FillLevel(0, 3, "12")});
    GE::I()->cheatMode = true;
    run.D().PressKey(engine::Key::F1);
    ASSERT_EQ(ClassIndex(), 1);
    ASSERT_TRUE(run.FinishDialogue());
    run.D().PressKey(engine::Key::F1);
    EXPECT_EQ(ClassIndex(), 0) << "the key ended the chapter instead of wrapping";
    EXPECT_FALSE(Game().gridList.empty());
    EXPECT_FALSE(Playing("fill_game_end"));
}

// The same levels as above, but a win must not wrap: with index 2 unplayable, index 1 is the last
// playable level, so its win dialogue is followed by the chapter's end dialogue.
TEST_F(FillLevelFlow, WinningTheLastPlayableLevelStillEndsTheChapter) {
    Play({kGoodLevel, kGoodLevel, FillLevel(0, 3, "12")});
    GE::I()->cheatMode = true;
    run.D().PressKey(engine::Key::F1);
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_EQ(ClassIndex(), 1);
    run.D().PressKey(engine::Key::F3);  // a win
    ASSERT_TRUE(run.StepUntil([this] { return Playing("fill_level_win"); }, 2));
    ASSERT_TRUE(run.FinishDialogue());
    EXPECT_TRUE(run.StepUntil([this] { return Playing("fill_game_end"); }, 2))
        << "after the last playable level the story goes on, not back to the first";
}

TEST_F(FillLevelFlow, NamesInTheHeaderAreFoundDespiteTrailingBlanks) {
    // StartFill is used instead of Play because the start dialogue must still be up for the first
    // check. Each padded name is then proved by its own effect: the dialogue, the active character
    // object and the first bubble.
    StartFill({FillLevel(2, 3, "12", "kavo ", "fill_hint \t", "fill_level_start  ")});
    EXPECT_TRUE(Playing("fill_level_start")) << "the start dialogue was dropped";
    ASSERT_TRUE(run.FinishDialogue());
    EXPECT_TRUE(run.Active("FillGameRoot/FillGame/kavo"));
    ASSERT_TRUE(run.StepUntil([] { return BubbleUI::I()->bubbles > 0; }, 4))
        << "the bubble script was dropped";
}

struct CutShortCase {
    const char* name;
    // Takes the fixture as an argument because the lambdas are written outside any test; they can
    // reach only its public members, such as run and ClickCell.
    std::function<void(FillLevelFlow&)> input;
};

void PrintTo(const CutShortCase& c, std::ostream* os) {
    *os << c.name;
}

class AppearingBoard : public FillLevelFlow, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(AppearingBoard, IsFinishedAtOnceByAClickOrAKey) {
    Play({kGoodLevel});
    // Without this the test could pass on a board that had already finished appearing.
    ASSERT_TRUE(Game().freezeInput) << "the board is still appearing";
    const int steps = FillState()["remainStep"];
    GetParam().input(*this);
    EXPECT_FALSE(Game().freezeInput) << "the board stays frozen for its whole appearing";
    for (auto& cell : Game().gridList) EXPECT_FLOAT_EQ(cell->GetObject().LocalScale().x, 1);
    EXPECT_EQ(FillState()["remainStep"], steps) << "the click that cut it short filled a cell";
    // The board now takes its clicks.
    ASSERT_TRUE(Pick(1));
    // Cell 0 holds colour 1 and the second palette button picked 2, so this is a real move: 3
    // steps become 2.
    ASSERT_TRUE(ClickCell(0));
    EXPECT_EQ(FillState()["remainStep"], steps - 1);
}

INSTANTIATE_TEST_SUITE_P(
    FillFlow, AppearingBoard,
    ::testing::Values(CutShortCase{"ClickOnTheBoard", [](FillLevelFlow& t) { t.ClickCell(0); }},
                      CutShortCase{
                          "Key", [](FillLevelFlow& t) { t.run.D().PressKey(engine::Key::Space); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillLevelFlow, BubblesWaitWhileTheHelpPageIsOpen) {
    Play({kGoodLevel});
    ASSERT_TRUE(run.D().Click(std::string_view("FillGameUI/root/buttons/m_btnHelp")));
    ASSERT_TRUE(TutorialUI::I()->IsShown());
    // One second past the delay, so the first bubble would have come if its wait had gone on under
    // the page.
    run.Seconds(FillGameConfig::bubble_delay + 1);
    EXPECT_EQ(FillState()["bubbleIndex"], 0) << "a bubble came behind the help page";
    EXPECT_EQ(BubbleUI::I()->bubbles, 0);
    ASSERT_TRUE(run.D().Click(std::string_view("TutorialUI/root/bg/m_btnClose")));
    // The limit leaves room for a whole delay counted from the closing of the page, plus half a
    // second.
    EXPECT_TRUE(run.StepUntil([this] { return FillState()["bubbleIndex"] == 1; },
                              FillGameConfig::bubble_delay + 0.5));
}

TEST_F(FillLevelFlow, FiveBubblesAtOnceKeepClearOfTheCharacter) {
    Play({kGoodLevel});
    std::string lines;
    for (int i = 0; i < 5; ++i) lines += "bubble kavo 卡沃 第" + std::to_string(i + 1) + "个\n";
    auto script = std::make_shared<BubbleDialogueData>();
    script->Load(lines);
    BubbleUI& bubbles = *BubbleUI::I();
    // Runs the script directly, without waiting for the level's own bubble delay.
    bubbles.StartBubble(script);
    run.Seconds(1.1);  // grown to their full size

    engine::Object& kavo = *Game().kavoObj;
    ASSERT_TRUE(kavo.ActiveInHierarchy());
    const engine::Bounds body = kavo.GetComponent<engine::BoxCollider2D>()->WorldBounds();
    // Screen y grows downwards here, so the bubbles keep clear when their lowest edge has a y no
    // greater than that of the character's top. Only y is read from the result, so x is simply 0.
    const float kavoTop = run.E().MainCamera()->WorldToScreen({0, body.Max().y, 0}).y;
    float columnBottom = 0;
    int live = 0;
    for (auto& child : bubbles.m_rectRoot->GetObject().Children()) {
        // The template item and bubbles waiting to be destroyed are children of the root too, but
        // do not count as live.
        if (child.get() == bubbles.m_itemBubble.Get() || child->IsDestroyPending()) continue;
        const engine::Rect r = child->GetComponent<engine::RectTransform>()->LayoutRect();
        columnBottom = std::max(columnBottom, r.y + r.h);
        ++live;
    }
    // With no live bubble columnBottom would stay 0 and the next check would prove nothing.
    EXPECT_GE(live, 1);
    EXPECT_LE(columnBottom, kavoTop) << live << " bubbles cover the character";
    EXPECT_EQ(bubbles.bubbles, live);
}

TEST_F(FillLevelFlow, EscapeLeavesTheRetryQuestionAlone) {
    Play({kGoodLevel});
    ASSERT_TRUE(WaitForBoard());
    Game().DoLose();
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 1));
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return ConfirmUI::I()->IsShown(); }, 1));
    run.D().PressKey(engine::Key::Escape);
    EXPECT_FALSE(SettingUI::I()->IsShown()) << "the settings opened under the question";
    // The question must still take its answer after Escape: submitting closes it and leaves one
    // loss counted.
    ASSERT_TRUE(run.D().Click(std::string_view("ConfirmUI/root/bg/bg2/buttons/m_btnSubmit")));
    EXPECT_FALSE(ConfirmUI::I()->IsShown());
    EXPECT_EQ(FillState()["loseCount"], 1);
}

}  // namespace
}  // namespace lumo::test
