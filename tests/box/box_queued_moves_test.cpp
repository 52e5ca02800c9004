// Key presses while a box move slides: up to three wait and are all made, in the order pressed,
// each one shortening the slide under way; a fourth settles the board at once and becomes the
// next move; moves still waiting when the level is won are dropped. A box that reaches a goal in
// the moves the fourth press settles still sounds its arrival, once.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/box/box_scene_fixture.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

using engine::Key;

// p . . .
// . o . .      the order of the presses decides which way the box is pushed
// . . b .
// . . . g
const std::string kRoom = BoxLevelText({"p111", "1o11", "11b1", "111g"}, 6);

struct BoxQueuedMovesTest : BoxSceneTest {
    std::vector<box::Cell> MadeDirections() {
        std::vector<box::Cell> made;
        const box::PlayState& play = Game().Play();
        for (std::size_t k = 0; k < play.applied; ++k) made.push_back(play.history[k].direction);
        return made;
    }
    int Queued() { return BoxState()["queued"]; }
    // Presses made while the game clock crawls, so that the slide under way cannot end between
    // them however short it has become (a paused clock would take no presses at all).
    void PressWhileTimeStands(std::initializer_list<Key> keys) {
        run.E().GetTime().timeScale = 0.001f;
        for (Key key : keys) run.D().PressKey(key);
        run.E().GetTime().timeScale = 1;
    }
};

TEST_F(BoxQueuedMovesTest, PressesDuringASlideAreAllMadeInOrderAndShortenIt) {
    StartBox({kRoom});
    ASSERT_TRUE(WaitForBoard());
    const double start = run.E().GetTime().Now(engine::TimeClock::Game);
    run.D().PressKey(Key::Down);  // to (0, 1), sliding
    ASSERT_TRUE(Game().freezeInput);
    PressWhileTimeStands({Key::Down, Key::Right, Key::Right});
    EXPECT_EQ(Queued(), 3);
    EXPECT_EQ(BoxState()["step"], 1) << "the waiting moves are not made yet";
    ASSERT_TRUE(WaitForBoard());
    // Down, down, right, then the push to the right; right first would have pushed it down.
    EXPECT_EQ(MadeDirections(),
              (std::vector<box::Cell>{box::kDown, box::kDown, box::kRight, box::kRight}));
    EXPECT_EQ(BoxState()["player"], CellAt(2, 2));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 2)}));
    EXPECT_EQ(Queued(), 0);
    // Four slides one after the other would take four full slides; the waiting ones cut them.
    const double took = run.E().GetTime().Now(engine::TimeClock::Game) - start;
    EXPECT_LT(took, 3 * BoxPuzGame::kMoveSeconds);
    // Every piece stands on its cell.
    const engine::Vec2 at = Game().GetGridPos(2, 2);
    EXPECT_FLOAT_EQ(Game().player->GetObject().LocalPosition().x, at.x);
    EXPECT_FLOAT_EQ(Game().player->GetObject().LocalPosition().y, at.y);
}

TEST_F(BoxQueuedMovesTest, AFourthPressSettlesTheBoardAtOnceAndIsTheNextMove) {
    StartBox({kRoom});
    ASSERT_TRUE(WaitForBoard());
    run.D().PressKey(Key::Down);
    PressWhileTimeStands({Key::Down, Key::Right, Key::Right});  // the last one pushes
    ASSERT_EQ(Queued(), 3);
    PressWhileTimeStands({Key::Up});
    // The four moves before it are made and shown where they end; the up step slides.
    EXPECT_EQ(BoxState()["step"], 5);
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 2)}));
    const engine::Vec2 box = Game().GetGridPos(3, 2);
    EXPECT_FLOAT_EQ(Game().boxList[0]->GetObject().LocalPosition().x, box.x);
    EXPECT_FLOAT_EQ(Game().boxList[0]->GetObject().LocalPosition().y, box.y);
    EXPECT_TRUE(Game().freezeInput);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["player"], CellAt(2, 1));
}

TEST_F(BoxQueuedMovesTest, MovesStillWaitingAtAWinAreDropped) {
    StartBox({kBoxCorridor, kBoxCorridor});
    ASSERT_TRUE(WaitForBoard());
    run.D().PressKey(Key::Right);
    PressWhileTimeStands({Key::Right, Key::Right, Key::Left});  // the left is one too many
    ASSERT_TRUE(run.StepUntil([&] { return BoxState()["gameEnd"].get<bool>(); }));
    EXPECT_EQ(BoxState()["step"], 3);
    EXPECT_EQ(BoxState()["player"], CellAt(3, 0));
    EXPECT_EQ(Queued(), 0);
    // Nor does it reach the next level.
    if (GameRun::DialogueShown()) {
        ASSERT_TRUE(run.FinishDialogue());
    }
    ASSERT_TRUE(run.StepUntil([&] { return Game().classIndex == 1 && !Game().freezeInput; }));
    EXPECT_EQ(BoxState()["step"], 0);
    EXPECT_EQ(BoxState()["player"], CellAt(0, 0));
}

struct SettledArrival {
    std::string name;
    std::vector<std::string> rows;
    Key sliding;               // the move under way
    std::vector<Key> waiting;  // three presses behind it
    Key fourth;                // the press that settles the board
    nlohmann::json boxes;      // where the boxes end
    bool won;
};
void PrintTo(const SettledArrival& c, std::ostream* os) {
    *os << c.name;
}

struct BoxSettledArrival : BoxQueuedMovesTest, ::testing::WithParamInterface<SettledArrival> {};

TEST_P(BoxSettledArrival, TheArrivalSoundsOnceWhenAFourthPressSettlesTheBoard) {
    const SettledArrival& c = GetParam();
    StartBox({BoxLevelText(c.rows, 9), BoxLevelText(c.rows, 9)});
    ASSERT_TRUE(WaitForBoard());
    run.D().PressKey(c.sliding);
    ASSERT_TRUE(Game().freezeInput);
    run.E().GetTime().timeScale = 0.001f;
    for (Key key : c.waiting) run.D().PressKey(key);
    ASSERT_EQ(Queued(), 3);
    ASSERT_EQ(Playing("arrive"), 0) << "no box has arrived yet";
    // In the frame of the fourth press, before a win can lead on to the next level.
    run.D().KeyDown(c.fourth);
    EXPECT_EQ(Playing("arrive"), 1);
    EXPECT_EQ(BoxState()["boxes"], c.boxes);
    EXPECT_EQ(BoxState()["gameEnd"].get<bool>(), c.won);
    run.D().KeyUp(c.fourth);
    run.E().GetTime().timeScale = 1;
}

// The second box of the first two rooms keeps them from being won.
INSTANTIATE_TEST_SUITE_P(
    Rooms, BoxSettledArrival,
    testing::Values(SettledArrival{"the sliding push arrives",
                                   {"pbg11", "11111", "1b1g1"},
                                   Key::Right,
                                   {Key::Down, Key::Left, Key::Up},
                                   Key::Down,
                                   nlohmann::json::array({BoxSceneTest::CellAt(2, 0),
                                                          BoxSceneTest::CellAt(1, 2)}),
                                   false},
                    SettledArrival{"the sliding push wins",
                                   {"pbg1", "1111"},
                                   Key::Right,
                                   {Key::Down, Key::Left, Key::Up},
                                   Key::Down,
                                   nlohmann::json::array({BoxSceneTest::CellAt(2, 0)}),
                                   true},
                    SettledArrival{"a waiting push arrives",
                                   {"p1bg1", "11111", "1b1g1"},
                                   Key::Right,
                                   {Key::Right, Key::Down, Key::Left},
                                   Key::Up,
                                   nlohmann::json::array({BoxSceneTest::CellAt(3, 0),
                                                          BoxSceneTest::CellAt(1, 2)}),
                                   false}),
    ByCaseName{});

}  // namespace
}  // namespace lumo::test
