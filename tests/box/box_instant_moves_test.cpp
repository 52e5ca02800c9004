// The instant-moves setting in both puzzles through the real scene: with it on, a box move and a
// move taken back stand where they end in the frame they are made, and a fill's whole spread
// shows in the frame of its click; a held key still walks one cell per slide's time. Off by
// default, the moves slide as before.

#include <gtest/gtest.h>

#include <string>

#include "game/config/player_settings.h"
#include "tests/box/box_scene_fixture.h"
#include "tests/fill/fill_scene_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;

const std::string kCorridor = BoxLevelText({"p1b111g", "1111111"}, 5);

struct BoxInstantMovesTest : BoxSceneTest {
    engine::Vec3 PlayerShown() { return Game().player->GetObject().LocalPosition(); }
    void ExpectPlayerShownAt(int x, int y) {
        const engine::Vec2 at = Game().GetGridPos(x, y);
        EXPECT_FLOAT_EQ(PlayerShown().x, at.x);
        EXPECT_FLOAT_EQ(PlayerShown().y, at.y);
    }
};

TEST_F(BoxInstantMovesTest, OffByDefaultAMoveSlides) {
    StartBox({kCorridor});
    ASSERT_TRUE(WaitForBoard());
    EXPECT_FALSE(player_settings::InstantMoves(run.E().Prefs()));
    run.D().KeyDown(Key::Right);
    EXPECT_TRUE(Game().freezeInput);
    EXPECT_LT(PlayerShown().x, Game().GetGridPos(1, 0).x) << "still on its way";
    run.D().KeyUp(Key::Right);
}

TEST_F(BoxInstantMovesTest, OnAMoveAndAnUndoStandAtOnceAndAHeldKeyKeepsItsPace) {
    player_settings::SetInstantMoves(run.E().Prefs(), true);
    StartBox({kCorridor});
    ASSERT_TRUE(WaitForBoard());
    run.D().KeyDown(Key::Right);
    EXPECT_FALSE(Game().freezeInput);
    ExpectPlayerShownAt(1, 0);
    run.D().KeyUp(Key::Right);
    run.D().PressKey(Key::Right);  // the push: player and box at once
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 0)}));
    EXPECT_FLOAT_EQ(Game().boxList[0]->GetObject().LocalPosition().x, Game().GetGridPos(3, 0).x);
    run.D().KeyDown(Key::Z);
    EXPECT_FALSE(Game().freezeInput);
    ExpectPlayerShownAt(1, 0);
    EXPECT_FLOAT_EQ(Game().boxList[0]->GetObject().LocalPosition().x, Game().GetGridPos(2, 0).x);
    run.D().KeyUp(Key::Z);
    run.D().PressKey(Key::Down);
    ExpectPlayerShownAt(1, 1);

    // Held for 0.6 s: a step at once, then one for every slide's time, so three, not one a frame.
    run.D().KeyDown(Key::Right);
    run.Seconds(0.6);
    run.D().KeyUp(Key::Right);
    EXPECT_EQ(BoxState()["player"], CellAt(4, 1));
    ExpectPlayerShownAt(4, 1);
}

struct FillInstantMovesTest : FillSceneFixture {};

TEST_F(FillInstantMovesTest, OnTheWholeSpreadShowsInTheFrameOfTheClick) {
    player_settings::SetInstantMoves(run.E().Prefs(), true);
    // Cells 1 1 1 1 2: a fill of the first four spreads in four waves.
    StartFill({FillLevel(2, 3, "11112")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(1));       // colour 2
    ASSERT_TRUE(ClickCell(0));  // animated, its four waves would take most of a second
    EXPECT_FALSE(Game().freezeInput);
    std::vector<int> board = FillState()["board"].get<std::vector<int>>();
    board.resize(5);
    EXPECT_EQ(board, (std::vector<int>{2, 2, 2, 2, 2}));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Game().gridList[static_cast<std::size_t>(k)]->vaildSprite->GetColor(),
                  Game().GetColor(2))
            << "cell " << k;
}

}  // namespace
}  // namespace lumo::test
