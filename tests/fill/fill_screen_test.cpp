// The fill screen as drawn: the bundled first level appearing, a fill half spread, and the
// retry question. The drawn cells must show their palette colours; with LUMO_SCREENSHOT_DIR
// set, the three frames are also written there as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <cstddef>

#include "game/menu/confirm_ui.h"
#include "tests/fill/fill_scene_fixture.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

struct FillScreenPictures : FillSceneFixture {
    FillScreenPictures() : FillSceneFixture(std::filesystem::path(LUMO_SOURCE_DIR) / "assets") {}
    ScreenPictures pictures{run};

    // The drawn colour at the centre of cell `index`.
    engine::Color CellPixel(const engine::Image& frame, int index) {
        return pictures.PixelAt(
            frame, Game().gridList[static_cast<std::size_t>(index)]->GetObject().Position());
    }
};

void ExpectNear(engine::Color a, engine::Color b) {
    EXPECT_NEAR(a.r, b.r, 0.02f);
    EXPECT_NEAR(a.g, b.g, 0.02f);
    EXPECT_NEAR(a.b, b.b, 0.02f);
}

TEST_F(FillScreenPictures, BundledLevelAppearsSpreadsAndAsksToRetry) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
    StartFill(FillGameConfig::classes_text);
    ASSERT_TRUE(run.FinishDialogue());
    run.Seconds(2.0);  // part of the board has appeared
    ASSERT_TRUE(pictures.Shoot("fill_appearing").has_value());
    ASSERT_TRUE(WaitForBoard());

    // The first level: cell 0 (the water) is filled with vermilion; shoot after the second wave.
    ASSERT_TRUE(Pick(1));  // the palette is 7, 4, 9 (first appearance): the second is vermilion
    ASSERT_EQ(Game().selectedColorIndex, 4);
    ASSERT_TRUE(ClickCell(0));
    run.Seconds(0.5);
    std::optional<engine::Image> mid = pictures.Shoot("fill_mid_spread");
    ASSERT_TRUE(mid.has_value());
    const auto colors = FillGamePalette();
    ExpectNear(CellPixel(*mid, 0), colors[4]);   // reached: vermilion
    ExpectNear(CellPixel(*mid, 26), colors[9]);  // the fish's eye, another region: cream, untouched
    ExpectNear(CellPixel(*mid, 12), colors[4]);  // the fish itself was vermilion already

    // Force the loss and answer nothing yet: the question over the board.
    ASSERT_TRUE(WaitForBoard());
    Game().DoLose();
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return ConfirmUI::I()->IsShown(); }, 2));
    run.Seconds(0.5);
    ASSERT_TRUE(pictures.Shoot("fill_retry_question").has_value());
}

}  // namespace
}  // namespace lumo::test
