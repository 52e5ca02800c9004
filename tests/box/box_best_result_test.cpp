// Best results in the box game through the real scene: a win stores its steps under the level's
// file and shows them, a worse win of the same level keeps the best, the result is gone from the
// screen when the next level starts, and it is still there after the game is started again.

#include <gtest/gtest.h>

#include <string>

#include "game/box/box_puz_game_ui.h"
#include "game/config/best_results.h"
#include "tests/box/box_scene_fixture.h"

namespace lumo::test {
namespace {

using engine::Key;

struct BoxBestResultTest : BoxSceneTest {
    void Start() {
        StartBox({kBoxCorridor, kBoxCorridor});
        Game().dataFiles = {"levels/box/one.txt", "levels/box/two.txt"};
        ASSERT_TRUE(WaitForBoard());
    }
    void Win(int detours) {
        for (int k = 0; k < detours; ++k) {
            ASSERT_TRUE(Press(Key::Down));
            ASSERT_TRUE(Press(Key::Up));
        }
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(Press(Key::Right));
        ASSERT_TRUE(BoxState()["gameEnd"].get<bool>());
    }
    engine::Label& Shown() { return *BoxPuzGameUI::I()->m_lblBest; }
    std::optional<int> Stored(const char* file) {
        return best_results::Best(run.E().Prefs(), file);
    }
};

TEST_F(BoxBestResultTest, AWinStoresAndShowsTheFewestStepsOfTheLevel) {
    Start();
    EXPECT_FALSE(Shown().GetObject().ActiveInHierarchy());
    Win(1);
    EXPECT_TRUE(Shown().GetObject().ActiveInHierarchy());
    EXPECT_EQ(Shown().Text(), "最佳：5 步");
    EXPECT_EQ(Stored("levels/box/one.txt"), 5);
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([&] { return Game().classIndex == 1 && !Game().freezeInput; }));
    EXPECT_FALSE(Shown().GetObject().ActiveInHierarchy()) << "a new level shows no result yet";
    Win(0);
    EXPECT_EQ(Shown().Text(), "最佳：3 步");
    EXPECT_EQ(Stored("levels/box/two.txt"), 3);
    EXPECT_EQ(Stored("levels/box/one.txt"), 5);

    // Another run: the stored best stands against a worse win and gives way to a better one.
    run.Restart();
    Start();
    EXPECT_EQ(Stored("levels/box/one.txt"), 5);
    Win(2);
    EXPECT_EQ(Shown().Text(), "最佳：5 步");
    EXPECT_EQ(Stored("levels/box/one.txt"), 5);
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([&] { return Game().classIndex == 1 && !Game().freezeInput; }));
    Game().LoadClass(0);
    ASSERT_TRUE(WaitForBoard());
    Win(0);
    EXPECT_EQ(Shown().Text(), "最佳：3 步");
    EXPECT_EQ(Stored("levels/box/one.txt"), 3);
}

// The cheat key's win (what it calls) on a board that is not won.
TEST_F(BoxBestResultTest, AWinCalledOnABoardNotWonStoresNothing) {
    Start();
    Game().OnWin();
    ASSERT_TRUE(BoxState()["gameEnd"].get<bool>());
    EXPECT_EQ(Stored("levels/box/one.txt"), std::nullopt);
    EXPECT_FALSE(Shown().GetObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace lumo::test
