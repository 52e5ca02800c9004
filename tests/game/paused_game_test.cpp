// Nothing in a paused game changes: while the settings window is open over a puzzle (the game
// clock stopped), neither the puzzles' keys (moves, undo, redo) nor cheat mode's level keys act,
// and none of them is kept for after. The rhythm game's press and its cheat key wait the same way.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "game/basic/yield_operation_handle.h"
#include "game/director/ge.h"
#include "game/menu/setting_ui.h"
#include "game/music/beat_entity.h"
#include "tests/box/box_scene_fixture.h"
#include "tests/fill/fill_scene_fixture.h"
#include "tests/music/music_scene_fixture.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

using engine::Key;

struct PausedKey {
    std::string name;
    Key key;
};
void PrintTo(const PausedKey& c, std::ostream* os) {
    *os << c.name;
}

// A bubble script in the middle of its wait, for the key that skips it: its handle is done once
// the script has ended.
YieldHandle StartBubbles(GameRun& run, const char* script) {
    YieldHandle bubbles = GE::I()->PlayBubble(script);
    EXPECT_NE(bubbles, nullptr);
    run.Step(2);
    return bubbles;
}

// Opens the settings, records the game's state, presses the key with the settings still open
// and steps on; the state must be as it was, also once the settings have closed again.
template <class Fixture, class State>
void ExpectTheKeyChangesNothing(Fixture& test, Key key, State state, YieldHandle bubbles) {
    ASSERT_TRUE(bubbles && !bubbles->IsDone());
    test.run.D().PressKey(Key::Escape);
    ASSERT_TRUE(SettingUI::I()->IsShown());
    const nlohmann::json before = state();
    const nlohmann::json bubblesBefore = test.run.StateOf("BubbleUI");
    test.run.D().PressKey(key);
    test.run.Step(10);
    EXPECT_TRUE(SettingUI::I()->IsShown());
    EXPECT_FALSE(GameRun::DialogueShown()) << "a level's dialogue began under the settings";
    EXPECT_EQ(state(), before);
    EXPECT_EQ(test.run.StateOf("BubbleUI"), bubblesBefore);
    EXPECT_FALSE(bubbles->IsDone()) << "the bubble script was cut short under the settings";
    test.run.D().PressKey(Key::Escape);
    ASSERT_FALSE(SettingUI::I()->IsShown());
    test.run.Step(1);
    EXPECT_FALSE(GameRun::DialogueShown());
    EXPECT_EQ(state()["classIndex"], before["classIndex"]);
    EXPECT_EQ(state()["undoDepth"], before["undoDepth"]);
    EXPECT_EQ(state()["redoDepth"], before["redoDepth"]);
}

struct PausedFill : FillSceneFixture, ::testing::WithParamInterface<PausedKey> {
    PausedFill() : FillSceneFixture(SceneOptions{.cheat = true}) {}
};

TEST_P(PausedFill, TheKeyChangesNothing) {
    // Cells 1 2 3 1 2; two fills and one taken back, so undo and redo both have a step to take.
    const std::string level = FillLevel(1, 5, "12312");
    StartFill({level, level});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    for (int palette : {1, 2}) {
        ASSERT_TRUE(Pick(palette));
        ASSERT_TRUE(ClickCell(0));
        ASSERT_TRUE(WaitForBoard());
    }
    run.D().PressKey(Key::Z);
    ASSERT_EQ(FillState()["redoDepth"], 1);
    YieldHandle bubbles = StartBubbles(run, "fill_hint");
    ExpectTheKeyChangesNothing(
        *this, GetParam().key, [this] { return FillState(); }, bubbles);
}

INSTANTIATE_TEST_SUITE_P(Keys, PausedFill,
                         testing::Values(PausedKey{"next level F1", Key::F1},
                                         PausedKey{"next level keypad plus", Key::KeypadPlus},
                                         PausedKey{"level before F2", Key::F2},
                                         PausedKey{"win F3", Key::F3},
                                         PausedKey{"lose F4", Key::F4}, PausedKey{"undo Z", Key::Z},
                                         PausedKey{"undo Backspace", Key::Backspace},
                                         PausedKey{"redo Y", Key::Y},
                                         PausedKey{"skip the bubbles F6", Key::F6}),
                         ByCaseName{});

// On the corridor (tests/box/box_level_text.h).
struct PausedBox : BoxSceneTest, ::testing::WithParamInterface<PausedKey> {
    PausedBox() : BoxSceneTest({.cheat = true}) {}
};

TEST_P(PausedBox, TheKeyChangesNothing) {
    StartBox({kBoxCorridor, kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(Press(Key::Down));
    ASSERT_TRUE(Press(Key::Z));
    ASSERT_EQ(BoxState()["redoDepth"], 1);
    YieldHandle bubbles = StartBubbles(run, "box_hint");
    ExpectTheKeyChangesNothing(
        *this, GetParam().key, [this] { return BoxState(); }, bubbles);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PausedBox,
    testing::Values(PausedKey{"next level F1", Key::F1}, PausedKey{"level before F2", Key::F2},
                    PausedKey{"win F3", Key::F3}, PausedKey{"move right", Key::Right},
                    PausedKey{"move left", Key::Left}, PausedKey{"undo Z", Key::Z},
                    PausedKey{"redo Y", Key::Y}, PausedKey{"skip the bubbles F6", Key::F6}),
    ByCaseName{});

// Escape cannot pause the rhythm game (the chart and its music would drift apart) and its screen
// has no settings button, so the settings are opened here as the puzzles' settings buttons open
// them: a paused chart must take neither a press nor the key that ends it.
struct PausedRhythm : MusicSceneTest, ::testing::WithParamInterface<PausedKey> {
    PausedRhythm() : MusicSceneTest({.cheat = true}) {}
};

TEST_P(PausedRhythm, TheKeyChangesNothing) {
    ASSERT_TRUE(EnterFromTheMenuToTheFirstChart());
    // The first beat stands in the hit zone: a press now would hit it.
    StepUntilDue(DueTimes().front());
    ASSERT_FALSE(Game().beats.empty());
    ASSERT_TRUE(Game().triggerBounds.Contains(Game().beats.front()->GetObject().Position()));
    run.D().PressKey(Key::Escape);
    ASSERT_FALSE(SettingUI::I()->IsShown()) << "Escape pauses the rhythm game after all";
    SettingUI::I()->Show();
    ASSERT_TRUE(GE::GamePaused());
    const nlohmann::json before = State();
    run.D().PressKey(GetParam().key);
    run.Step(10);
    EXPECT_EQ(State(), before);
    SettingUI::I()->Close();
    run.Step(1);
    EXPECT_EQ(State()["state"], "Music0") << "the key was kept for after the pause";
    EXPECT_EQ(State()["hits"], 0) << "the press was kept for after the pause";
}

INSTANTIATE_TEST_SUITE_P(Keys, PausedRhythm,
                         testing::Values(PausedKey{"end the chart F1", Key::F1},
                                         PausedKey{"press Space", Key::Space}),
                         ByCaseName{});

}  // namespace
}  // namespace lumo::test
