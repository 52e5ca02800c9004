// The hints and the best result as drawn, on the first bundled level of each puzzle: the ring on
// the hinted cell is drawn in the accent colour over the board, and a win in the fewest steps
// shows its best with the fewest beside it. With LUMO_SCREENSHOT_DIR set, the frames are also
// written there as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/box/box_puz_game_ui.h"
#include "game/fill/fill_game_ui.h"
#include "game/scene/palette.h"
#include "tests/box/box_scene_fixture.h"
#include "tests/fill/fill_scene_fixture.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

const std::filesystem::path kBundled = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";

void ExpectNear(engine::Color a, engine::Color b) {
    EXPECT_NEAR(a.r, b.r, 0.03f);
    EXPECT_NEAR(a.g, b.g, 0.03f);
    EXPECT_NEAR(a.b, b.b, 0.03f);
}

// A point on the ring of a hint marker of one cell across: the middle of its top edge.
engine::Vec3 OnRing(const engine::Object& marker, float cellSize) {
    return marker.Position() + engine::Vec3{0, 0.47f * cellSize, 0};
}

struct FillComfortPictures : FillSceneFixture {
    FillComfortPictures() : FillSceneFixture(kBundled) {}
    ScreenPictures pictures{run};
};

TEST_F(FillComfortPictures, TheHintedCellIsRingedAndTheWinShowsItsBest) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    StartFill(FillGameConfig::classes_text);
    Game().dataFiles = FillGameConfig::classes_files;
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(WaitForBoard());
    run.Click("FillGameUI/root/history/m_btnHint");
    run.Seconds(0.3);
    std::optional<engine::Image> hinted = pictures.Shoot("fill_hint");
    ASSERT_TRUE(hinted);
    ExpectNear(pictures.PixelAt(*hinted, OnRing(*Game().hintMarker, 1)), palette::kAccent);

    // Follow the hints to the win.
    const std::vector<int>& palette = FillGameUI::I()->m_colorList;
    while (!Game().gamePause) {
        if (!Game().ShownHint()) run.Click("FillGameUI/root/history/m_btnHint");
        ASSERT_TRUE(Game().ShownHint() && Game().ShownHint()->status == HintStatus::Found);
        const fill::FillMove move = Game().ShownHint()->move;
        const auto at = std::find(palette.begin(), palette.end(), move.color);
        ASSERT_TRUE(Pick(static_cast<int>(at - palette.begin())));
        ASSERT_TRUE(ClickCell(move.cell));
        ASSERT_TRUE(WaitForBoard());
    }
    run.Seconds(0.5);
    ASSERT_TRUE(pictures.Shoot("fill_win_best"));
    EXPECT_EQ(FillGameUI::I()->m_lblBest->Text(), "最佳：2 步　最少：2 步");
}

struct BoxComfortPictures : BoxSceneTest {
    BoxComfortPictures() : BoxSceneTest(SceneOptions{}, kBundled) {}
    ScreenPictures pictures{run};
};

TEST_F(BoxComfortPictures, TheHintedStepIsRingedAndTheWinShowsItsBest) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    StartBox(BoxPuzGameConfig::classes_text);
    Game().dataFiles = BoxPuzGameConfig::classes_files;
    ASSERT_TRUE(WaitForBoard());
    run.Click(std::string(kBoxButtons) + "m_btnHint");
    run.Seconds(0.3);
    std::optional<engine::Image> hinted = pictures.Shoot("box_hint");
    ASSERT_TRUE(hinted);
    const float cell = Game().GetObject().LocalScale().x;
    ExpectNear(pictures.PixelAt(*hinted, OnRing(*Game().hintMarker, cell)), palette::kAccent);

    while (!Game().gameEnd) {
        run.Click(std::string(kBoxButtons) + "m_btnHint");
        ASSERT_TRUE(Game().ShownHint() && Game().ShownHint()->status == HintStatus::Found);
        const box::Cell d = Game().ShownHint()->direction;
        ASSERT_TRUE(Press(d == box::kUp     ? engine::Key::Up
                          : d == box::kDown ? engine::Key::Down
                          : d == box::kLeft ? engine::Key::Left
                                            : engine::Key::Right));
    }
    run.Seconds(0.5);
    ASSERT_TRUE(pictures.Shoot("box_win_best"));
    const std::string n = std::to_string(Game().step);
    EXPECT_EQ(BoxPuzGameUI::I()->m_lblBest->Text(), "最佳：" + n + " 步　最少：" + n + " 步");
}

}  // namespace
}  // namespace lumo::test
