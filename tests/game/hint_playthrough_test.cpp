// Hints on the bundled levels through the real scene: pressing the hint button and doing what it
// shows, again and again, wins every fill and box level in its proven fewest steps, each step
// counted as a hint used. The search bound is widened here so that the machine's speed cannot
// change the outcome; bench/hint_bench.cpp measures the searches against the game's bound.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "game/box/box_puz_game_ui.h"
#include "game/config/level_optima.h"
#include "game/fill/fill_game_ui.h"
#include "game/fill/fill_palette.h"
#include "tests/box/box_scene_fixture.h"
#include "tests/fill/fill_scene_fixture.h"

namespace lumo::test {
namespace {

const std::filesystem::path kBundled = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";
constexpr std::chrono::seconds kWideBound{30};

struct FillHintPlaythrough : FillSceneFixture {
    FillHintPlaythrough() : FillSceneFixture(kBundled) {}
};

// Each pass asks for one hint, checks that the board marker and the palette marker show the same
// move, then plays it. The stored optimum is the yardstick: a hint that wasted a fill would leave
// StepsTaken above it.
TEST_F(FillHintPlaythrough, FollowingTheHintWinsEveryBundledLevelInItsFewestFills) {
    StartFill(FillGameConfig::classes_text);
    // classes_files runs parallel to classes_text: one index gives a level and the file name its
    // optimum is looked up by. Both fields are set before the LoadClass calls below, so the first
    // level is loaded under them too.
    Game().dataFiles = FillGameConfig::classes_files;
    Game().hintBound = kWideBound;
    for (int index = 0; index < static_cast<int>(FillGameConfig::classes_text.size()); ++index) {
        const std::string& file = FillGameConfig::classes_files[static_cast<std::size_t>(index)];
        Game().LoadClass(index);
        if (GameRun::DialogueShown()) {
            ASSERT_TRUE(run.FinishDialogue());
        }
        ASSERT_TRUE(WaitForBoard());
        const std::optional<int> fewest = BundledOptimum(file, FillBoardKey(Game().classData));
        ASSERT_TRUE(fewest) << file;
        const std::vector<int>& palette = FillGameUI::I()->m_colorList;
        // gamePause ends the loop once play stops; the cap of 64 turns hints that never finish a
        // board into a failed assertion below instead of an endless run.
        for (int step = 0; step < 64 && !Game().gamePause; ++step) {
            run.Click("FillGameUI/root/history/m_btnHint");
            const auto& hint = Game().ShownHint();
            ASSERT_TRUE(hint && hint->status == HintStatus::Found) << file << " step " << step;
            // Copied, because the colour and the cell are needed through the pick and the click,
            // while the shown hint goes with the move.
            const fill::FillMove move = hint->move;
            EXPECT_TRUE(Game().hintMarker->ActiveSelf());
            EXPECT_EQ(Game().hintMarker->LocalPosition().x,
                      Game()
                          .gridList[static_cast<std::size_t>(move.cell)]
                          ->GetObject()
                          .LocalPosition()
                          .x);
            // The hint names a colour, while Pick and m_colorItemList go by its place in the
            // palette: in a palette {3, 5, 7}, colour 5 is place 1.
            const auto at = std::find(palette.begin(), palette.end(), move.color);
            ASSERT_NE(at, palette.end());
            EXPECT_TRUE(
                FillGameUI::I()->m_colorItemList[at - palette.begin()]->m_goHint->ActiveSelf());
            ASSERT_TRUE(Pick(static_cast<int>(at - palette.begin())));
            ASSERT_TRUE(ClickCell(move.cell));
            EXPECT_FALSE(Game().hintMarker->ActiveSelf()) << "the hint goes with the move";
            // The next press of the hint button has to wait until the fill has played out and
            // input is free again.
            ASSERT_TRUE(run.StepUntil([&] { return !Game().freezeInput; }, 30));
        }
        ASSERT_TRUE(Game().gamePause) << file << " not won";
        // gamePause says that play stopped, not how, so the verdict comes from Judge.
        EXPECT_EQ(fill::Judge(Game().level), fill::FillOutcome::Win) << file;
        // One hint per fill: where the fewest is 3, the level must end with 3 steps, 3 hints used
        // and a 3 in the label.
        EXPECT_EQ(Game().StepsTaken(), *fewest) << file;
        EXPECT_EQ(FillState()["hintsUsed"], *fewest) << file;
        EXPECT_EQ(FillGameUI::I()->m_lblHints->Text(), "提示 " + std::to_string(*fewest));
        ASSERT_TRUE(run.FinishDialogue());
    }
}

struct BoxHintPlaythrough : BoxSceneTest {
    BoxHintPlaythrough() : BoxSceneTest(SceneOptions{}, kBundled) {}
};

TEST_F(BoxHintPlaythrough, FollowingTheHintWinsEveryBundledLevelInItsFewestMoves) {
    StartBox(BoxPuzGameConfig::classes_text);
    Game().dataFiles = BoxPuzGameConfig::classes_files;
    Game().hintBound = kWideBound;
    for (int index = 0; index < static_cast<int>(BoxPuzGameConfig::classes_text.size()); ++index) {
        const std::string& file = BoxPuzGameConfig::classes_files[static_cast<std::size_t>(index)];
        Game().LoadClass(index);
        ASSERT_TRUE(WaitForBoard());
        const std::optional<int> fewest = BundledOptimum(file, BoxBoardKey(Game().boxPuzClassData));
        ASSERT_TRUE(fewest) << file;
        for (int step = 0; step < 500 && !Game().gameEnd; ++step) {
            run.Click(std::string(kBoxButtons) + "m_btnHint");
            const auto& hint = Game().ShownHint();
            ASSERT_TRUE(hint && hint->status == HintStatus::Found) << file << " step " << step;
            // A box hint is a direction, so the ringed cell is worked out from the player: at (2,
            // 3) with a step of (1, 0) it is (3, 3). This has to happen before Press, which moves
            // the player.
            const box::Cell to = Game().Play().pieces.player + hint->direction;
            const engine::Vec2 ringed = Game().GetGridPos(to.x, to.y);
            EXPECT_TRUE(Game().hintMarker->ActiveSelf());
            EXPECT_EQ(Game().hintMarker->LocalPosition().x, ringed.x);
            EXPECT_EQ(Game().hintMarker->LocalPosition().y, ringed.y);
            const engine::Key key = hint->direction == box::kUp     ? engine::Key::Up
                                    : hint->direction == box::kDown ? engine::Key::Down
                                    : hint->direction == box::kLeft ? engine::Key::Left
                                                                    : engine::Key::Right;
            ASSERT_TRUE(Press(key));
        }
        ASSERT_TRUE(Game().gameEnd) << file << " not won";
        EXPECT_EQ(Game().step, *fewest) << file;
        EXPECT_EQ(BoxState()["hintsUsed"], *fewest) << file;
        EXPECT_EQ(BoxPuzGameUI::I()->m_lblHints->Text(), "提示 " + std::to_string(*fewest));
        // A dialogue is not demanded here, but one that is open is clicked through before the next
        // LoadClass.
        if (GameRun::DialogueShown()) {
            ASSERT_TRUE(run.FinishDialogue());
        }
    }
}

}  // namespace
}  // namespace lumo::test
