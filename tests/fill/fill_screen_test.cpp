// The fill screen as drawn: the bundled first level appearing, a fill half spread, and the
// retry question; a board of every colour with the symbols on. The drawn cells must show their
// palette colours, their shine over the colour and their symbols over both; with
// LUMO_SCREENSHOT_DIR set, the frames are also written there as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "game/config/player_settings.h"
#include "game/menu/confirm_ui.h"
#include "tests/fill/fill_scene_fixture.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

struct FillScreenPictures : FillSceneFixture {
    FillScreenPictures() : FillSceneFixture(std::filesystem::path(LUMO_SOURCE_DIR) / "assets") {}
    ScreenPictures pictures{run};

    // The drawn colour at the centre of cell `index`, or `dx`, `dy` cells right of and above it.
    engine::Color CellPixel(const engine::Image& frame, int index, float dx = 0, float dy = 0) {
        return pictures.PixelAt(
            frame, Game().gridList[static_cast<std::size_t>(index)]->GetObject().Position() +
                       engine::Vec3{dx, dy, 0});
    }
};

float Luminance(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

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

TEST_F(FillScreenPictures, EveryColourShowsTrueWithItsShineAndItsSymbolOnTop) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
    player_settings::SetSwitch(run.E().Prefs(), player_settings::kColorSymbolsKey, true);
    StartFill({FillLevel(1, 9, "123456789")});
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(WaitForBoard());
    run.Step();
    std::optional<engine::Image> frame = pictures.Shoot("fill_every_colour_with_symbols");
    ASSERT_TRUE(frame.has_value());
    const auto colors = FillGamePalette();
    for (int k = 0; k < 9; ++k) {
        const int index = Game().gridList[static_cast<std::size_t>(k)]->typeIndex;
        ASSERT_EQ(index, k + 1);
        const engine::Color face = colors[static_cast<std::size_t>(index)];
        SCOPED_TRACE("colour " + std::to_string(index));
        // Beside the symbol, below the middle and clear of the lower lip: the palette's own colour.
        ExpectNear(CellPixel(*frame, k, 0.3f, -0.2f), face);
        // The shine along the upper left is lighter than the colour, not tinted with it.
        EXPECT_GT(Luminance(CellPixel(*frame, k, -0.34f, 0.1f)),
                  std::min(Luminance(face) + 0.04f, 0.9f));
        // The symbol in the middle half stands out from the face.
        float contrast = 0;
        for (float dx = -0.2f; dx <= 0.2f; dx += 0.05f)
            for (float dy = -0.2f; dy <= 0.2f; dy += 0.05f)
                contrast = std::max(
                    contrast, std::fabs(Luminance(CellPixel(*frame, k, dx, dy)) - Luminance(face)));
        EXPECT_GT(contrast, 0.35f);
    }
}

}  // namespace
}  // namespace lumo::test
