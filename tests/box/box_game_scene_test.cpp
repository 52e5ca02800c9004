// The box game on the real game scene: the board it builds and names, moves by keyboard, touch
// and arrows with their sounds and animations, undo, the win, restart, and the levels it passes
// over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/box/box_puz_game_ui.h"
#include "game/config/res_utils.h"
#include "game/director/ge.h"
#include "tests/box/box_scene_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;

// Plays the box game in its real scene by keys, touch, buttons and direct calls, then reads the
// board back as JSON and counts playing sounds and log lines. Tests that play on a board first
// wait for it, since input is frozen while the pieces appear. Press serves for moves that may run
// to their end, while KeyDown and PressKey let a test look into a move still under way.
struct BoxGameSceneTest : BoxSceneTest {
    // Goes from the cell's place within the game object to the world and then through the main
    // camera, so taps follow the board wherever it is laid out.
    engine::Vec2 CellOnScreen(int x, int y) {
        const engine::Vec2 local = Game().GetGridPos(x, y);
        return run.E().MainCamera()->WorldToScreen(
            Game().GetObject().LocalToWorld({local.x, local.y, 0}));
    }
    // Events carry window coordinates, hence the conversion from layout. The step afterwards gives
    // each event a frame of its own, so a swipe takes three frames.
    void Touch(engine::platform::InputEvent::Type type, engine::Vec2 layout) {
        engine::platform::InputEvent e;
        e.type = type;
        e.position = run.E().GetViewport().LayoutToWindow(layout);
        run.E().PushEvent(e);
        run.Step();
    }
    void Swipe(engine::Vec2 from, engine::Vec2 to) {
        using T = engine::platform::InputEvent::Type;
        Touch(T::TouchDown, from);
        Touch(T::TouchMove, to);
        Touch(T::TouchUp, to);
    }
};

TEST_F(BoxGameSceneTest, BuildsANamedBoardAndAppearsIn0675Seconds) {
    // Rows run downwards and columns to the right, both from 0: the boxes are at (1, 0) and (0,
    // 1), the player at (2, 0), and 3 by 2 cells make six grid entries.
    StartBox({BoxLevelText({"obp", "bgg"})});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_NE(run.Find(std::string(kBoxGame) + "/grid_" + std::to_string(x) + "_" +
                               std::to_string(y)),
                      nullptr);
    EXPECT_EQ(Game().gridList.size(), 6u);
    // Boxes in creation (reading) order; the floor under the pieces is land.
    EXPECT_EQ(run.EntryOf(std::string(kBoxGame) + "/box_0")["cell"]["x"], 1);
    EXPECT_EQ(run.EntryOf(std::string(kBoxGame) + "/box_1")["cell"]["y"], 1);
    EXPECT_EQ(run.EntryOf(std::string(kBoxGame) + "/grid_1_0")["cell"]["typeIndex"], "1");
    EXPECT_EQ(run.EntryOf(std::string(kBoxGame) + "/grid_2_0")["cell"]["typeIndex"], "1");
    EXPECT_EQ(run.EntryOf(std::string(kBoxGame) + "/player")["cell"]["x"], 2);
    int kavoBoxes = 0;
    for (const char* crate : {"/box_0/kavo", "/box_1/kavo"})
        kavoBoxes += run.Active(std::string(kBoxGame) + crate) ? 1 : 0;
    // Exactly one of the two boxes shows this child; which one is left open.
    EXPECT_EQ(kavoBoxes, 1);

    const nlohmann::json state = BoxState();
    EXPECT_EQ(state["boxes"], nlohmann::json::array({CellAt(1, 0), CellAt(0, 1)}));
    EXPECT_EQ(state["player"], CellAt(2, 0));
    EXPECT_EQ(state["undoDepth"], 0);
    EXPECT_TRUE(state["freezeInput"].get<bool>());
    // The two waits bracket the appearing time: input is still frozen after 0.65 s and free after
    // 0.70 s.
    run.Seconds(0.65);
    EXPECT_TRUE(BoxState()["freezeInput"].get<bool>());
    run.Seconds(0.05);
    EXPECT_FALSE(BoxState()["freezeInput"].get<bool>());
    EXPECT_FALSE(run.Active("BoxPuzGameUI/root/m_goMobileRoot")) << "no arrows without touch";
    EXPECT_EQ(Game().GetObject().Find("box_0")->LocalScale().x, 1.0f);
}

TEST_F(BoxGameSceneTest, APushOntoAGoalSoundsThreeTimesAndAWallNotAtAll) {
    StartBox({BoxLevelText({"p1b1gg", "111111"}, 9)});
    ASSERT_TRUE(WaitForBoard());
    run.D().PressKey(Key::Up);  // the board's edge: refused at once
    // A refused move starts no animation, costs no step and makes no sound.
    EXPECT_FALSE(Game().freezeInput);
    EXPECT_EQ(BoxState()["step"], 0);
    EXPECT_EQ(Playing("move"), 0);

    ASSERT_TRUE(Press(Key::Right));  // a walk
    ASSERT_TRUE(Press(Key::Right));  // a push onto land
    run.Seconds(1);                  // their sounds have played out
    // The player goes from column 2 to 3 and the box from 3 to 4. Holding the key down without
    // waiting lets the sounds at the start be told from the one at the end.
    run.D().KeyDown(Key::Right);     // a push onto the first goal
    EXPECT_TRUE(Game().freezeInput);
    EXPECT_EQ(Playing("move"), 1);
    EXPECT_EQ(Playing("push"), 1);
    EXPECT_EQ(Playing("arrive"), 0) << "only once the box is there";
    // Released before the wait, because a held key would start another move as soon as this one
    // ends.
    run.D().KeyUp(Key::Right);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Playing("arrive"), 1);
    EXPECT_EQ(BoxState()["step"], 3);
    EXPECT_TRUE(run.Active(std::string(kBoxGame) + "/box_0/placed"));
}

TEST_F(BoxGameSceneTest, FromGoalToGoalThereIsNoArriveSound) {
    // A second box off its goal keeps the level from being won.
    StartBox({BoxLevelText({"pbgg1", "1111b", "1111g"}, 9)});
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Press(Key::Right));
    run.Seconds(1);  // the first arrive has played out
    // Makes sure the first arrival, at column 2, is silent again; otherwise the zero expected
    // after the push to column 3 would prove nothing.
    ASSERT_EQ(Playing("arrive"), 0);
    run.D().KeyDown(Key::Right);
    EXPECT_EQ(Playing("push"), 1);
    run.D().KeyUp(Key::Right);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Playing("arrive"), 0);
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 0), CellAt(4, 1)}));
    EXPECT_FALSE(BoxState()["gameEnd"].get<bool>());
}

TEST_F(BoxGameSceneTest, AHeldKeyRepeatsAfterEachMoveAndADiagonalGoesSideways) {
    // The row below the player is open floor, so a downward step would be possible if the diagonal
    // chose it.
    StartBox({BoxLevelText({"p11111", "111111", "1111gb"})});
    ASSERT_TRUE(WaitForBoard());
    run.D().KeyDown(Key::Right);
    run.D().KeyDown(Key::Down);
    run.Seconds(0.8);  // three moves of 0.25 s start in this time
    run.D().KeyUp(Key::Down);
    run.D().KeyUp(Key::Right);
    ASSERT_TRUE(WaitForBoard());
    // The exact number of steps is left open, so the column is compared with it: a single downward
    // step would break the match.
    EXPECT_EQ(BoxState()["player"], CellAt(BoxState()["step"].get<int>(), 0));
    EXPECT_GE(BoxState()["step"].get<int>(), 3);
}

TEST_F(BoxGameSceneTest, UndoTakesMovesBackSilentlyButNotWhileMovingOrAfterAWin) {
    StartBox({kBoxCorridor, kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(Press(Key::Right));  // the box to (3, 0)
    run.Seconds(1);                  // the sounds have played out
    run.D().KeyDown(Key::Down);      // a walk under way: undo waits for nothing
    // The request is dropped, not queued: the walk still ends as step 3.
    run.D().PressKey(Key::Z);
    run.D().KeyUp(Key::Down);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["step"], 3);

    ASSERT_TRUE(Press(Key::Z));
    EXPECT_EQ(BoxState()["player"], CellAt(2, 0));
    // Backspace undoes like Z. It takes back the push, so player and box return together, the box
    // from column 3 to 2, and the step count falls with them.
    ASSERT_TRUE(Press(Key::Backspace));
    EXPECT_EQ(BoxState()["player"], CellAt(1, 0));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(2, 0)}));
    EXPECT_EQ(BoxState()["step"], 1);
    EXPECT_EQ(Playing("move") + Playing("push"), 0) << "an undo plays no sound";
    run.Click(std::string(kBoxButtons) + "m_btnUndo");
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["step"], 0);
    EXPECT_EQ(BoxState()["undoDepth"], 0);
    EXPECT_FALSE(Game().Undo()) << "nothing left to take back";
    EXPECT_FALSE(BoxPuzGameUI::I()->m_btnUndo->Interactable());

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(BoxState()["gameEnd"].get<bool>());
    EXPECT_FALSE(Game().Undo());
    // The three moves are still recorded, so the refusal comes from the won game and not from an
    // empty history.
    EXPECT_EQ(BoxState()["undoDepth"], 3);
}

TEST_F(BoxGameSceneTest, NoMoveAfterTheWinSoNoLevelIsSkipped) {
    // Three levels, so that advancing twice would show as index 2 instead of 1.
    StartBox({kBoxCorridor, kBoxCorridor, kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Press(Key::Right));
    ASSERT_TRUE(Press(Key::Right));
    run.D().PressKey(Key::Right);  // the winning push
    // Stops between the win and the next level, when the animation no longer blocks input and
    // gameEnd alone is left to refuse a move.
    ASSERT_TRUE(run.StepUntil([this] { return Game().gameEnd && !Game().freezeInput; }, 2));
    // The arrows call MovePlayer directly, past the per-frame step that the win stops.
    Game().MovePlayer(1, 0);
    Game().MovePlayer(-1, 0);
    EXPECT_EQ(BoxState()["step"], 3);
    EXPECT_EQ(BoxState()["player"], CellAt(3, 0));
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([this] { return !Game().gameEnd; }, 2));
    EXPECT_EQ(BoxState()["classIndex"], 1);
    EXPECT_EQ(BoxState()["step"], 0);
}

TEST_F(BoxGameSceneTest, RestartIsRefusedWhileAMoveIsAnimated) {
    StartBox({kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Press(Key::Down));
    run.D().KeyDown(Key::Right);
    // Clicked during the second move, so the board keeps its two steps. The same click after the
    // move has ended resets it at once.
    run.Click(std::string(kBoxButtons) + "m_btnRestart");
    run.D().KeyUp(Key::Right);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["step"], 2);
    run.Click(std::string(kBoxButtons) + "m_btnRestart");
    EXPECT_EQ(BoxState()["step"], 0);
    EXPECT_EQ(BoxState()["player"], CellAt(0, 0));
    EXPECT_TRUE(Game().freezeInput) << "the pieces appear again";
}

TEST_F(BoxGameSceneTest, UnplayableLevelsArePassedOverWithTheirReason) {
    // The first text is one line short of a header, the next two lack a player and a box, and the
    // fourth can be played. The log counts levels from 1 but classIndex from 0, so index 3 is
    // level 4.
    StartBox({"3\n1\nw\ntime\nb\nbgm", BoxLevelText({"1bg"}), BoxLevelText({"p1g"}), kBoxCorridor});
    EXPECT_EQ(BoxState()["classIndex"], 3);
    EXPECT_EQ(run.CountLog("box level 1 of 4 skipped: only 6 lines, the header needs 7"), 1);
    EXPECT_EQ(run.CountLog("box level 2 of 4 skipped: no player ('p') on the board"), 1);
    EXPECT_EQ(run.CountLog("box level 3 of 4 skipped: no box ('b') on the board"), 1);
    EXPECT_NE(Game().player.Get(), nullptr);
}

TEST_F(BoxGameSceneTest, WithNoPlayableLevelTheBoxGameEndsAtOnce) {
    StartBox({BoxLevelText({"pp", "bg"})});
    EXPECT_EQ(run.CountLog("box level 1 of 1 skipped: 2 players ('p') on the board"), 1);
    // A rejected level leaves neither a player nor grid cells behind.
    EXPECT_EQ(Game().player.Get(), nullptr);
    EXPECT_TRUE(Game().gridList.empty());
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 3));  // the end dialogue
    ASSERT_TRUE(run.FinishDialogue());
    EXPECT_TRUE(run.StepUntil([] { return GE::I()->gameState == GameState::Music; }, 3));
}

TEST_F(BoxGameSceneTest, AStepBubbleWithoutANameIsOneLogLine) {
    // Best 10: step 5 asks for bubble 1, step 10 for bubble 0; the level names only bubble 0.
    StartBox({BoxLevelText({"p11111111111b1g"}, 10, "step", "box_hint")});
    ASSERT_TRUE(WaitForBoard());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press(Key::Right));
    EXPECT_EQ(run.CountLog("box level 1: no bubble name for step bubble 1 at step 5"), 1);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press(Key::Right));
    // The shorter text would match a message for either bubble, so a count still at 1 shows that
    // step 10 found its name. The missing name did not stop play either.
    EXPECT_EQ(run.CountLog("no bubble name"), 1);
    EXPECT_EQ(BoxState()["step"], 10);
}

TEST_F(BoxGameSceneTest, ASwipeMovesOneCellAndATapOnANeighbourMovesThere) {
    StartBox({BoxLevelText({"p111", "1111", "11bg"})});
    ASSERT_TRUE(WaitForBoard());
    // The swipes start at cell (1, 1), away from the player at (0, 0): their direction counts, not
    // where they begin. The longer axis decides, as with 120 across against 10 down.
    const engine::Vec2 middle = CellOnScreen(1, 1);
    Swipe(middle, {middle.x + 120, middle.y + 10});  // rightwards, anywhere on the screen
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["player"], CellAt(1, 0));
    Swipe(middle, {middle.x + 5, middle.y + 100});  // downwards
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["player"], CellAt(1, 1));
    // The player already stands on the tapped cell (1, 1), so the tap makes no step and the count
    // stays at 2.
    Swipe(middle, {middle.x + 3, middle.y + 2});  // too short for a swipe: a tap on itself
    run.Step();
    EXPECT_EQ(BoxState()["step"], 2);

    run.D().Tap(CellOnScreen(1, 2));  // next to the player
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["player"], CellAt(1, 2));
    run.D().Tap(CellOnScreen(3, 0));  // not next to it
    run.Step();
    EXPECT_EQ(BoxState()["step"], 3);
    // The player at (1, 2) pushes the box from (2, 2) to the goal at (3, 2), which wins the level,
    // so a tap can push as a key does.
    run.D().Tap(CellOnScreen(2, 2));  // onto the box: a push
    ASSERT_TRUE(run.StepUntil([this] { return Game().gameEnd; }, 2));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 2)}));
}

}  // namespace
}  // namespace lumo::test
