// The box screen as drawn, on the bundled first level: walls, floor, goals and the player must
// differ in lightness, not only in hue, so the board reads without colour. With
// LUMO_SCREENSHOT_DIR set, the frames are also written there as PNG files for a person to see.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/config/setting_stores.h"
#include "tests/box/box_scene_fixture.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

struct BoxScreenTest : BoxSceneTest {
    BoxScreenTest() : BoxSceneTest({}, std::filesystem::path(LUMO_SOURCE_DIR) / "assets") {}
    ScreenPictures pictures{run};

    // Relative luminance of the drawn pixel at a point of cell (x, y), in cells from its centre.
    float Lightness(const engine::Image& frame, int x, int y, float dx = 0, float dy = 0) {
        const engine::Vec2 local = Game().GetGridPos(x, y);
        const engine::Color c = pictures.PixelAt(
            frame, Game().GetObject().LocalToWorld({local.x + dx, local.y + dy, 0}));
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    }
};

TEST_F(BoxScreenTest, WallsFloorGoalsAndThePlayerDifferInLightness) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
    StartBox({BoxPuzGameConfig::classes_text.at(0)});
    ASSERT_TRUE(WaitForBoard());
    run.Step();
    std::optional<engine::Image> frame = pictures.Shoot("box_level");
    ASSERT_TRUE(frame);
    // Level 1: the player at (2, 4), the box at (5, 3), the goal at (5, 1), walls around.
    const float floor = Lightness(*frame, 3, 4);
    const float wall = Lightness(*frame, 0, 0, 0.1f, 0.1f);
    const float goalRing = Lightness(*frame, 5, 1, 0.39f, 0);
    const float player = Lightness(*frame, 2, 4, 0.2f, 0.2f);
    EXPECT_GT(floor - wall, 0.3f) << floor << " " << wall;
    EXPECT_GT(std::fabs(goalRing - floor), 0.1f) << goalRing << " " << floor;
    EXPECT_GT(std::fabs(player - floor), 0.1f) << player << " " << floor;

    // Mid-push: the box between two cells.
    for (engine::Key key : {engine::Key::Right, engine::Key::Right, engine::Key::Right})
        ASSERT_TRUE(Press(key));
    run.D().KeyDown(engine::Key::Up);
    run.Seconds(0.1);
    run.D().KeyUp(engine::Key::Up);
    EXPECT_TRUE(pictures.Shoot("box_mid_push"));
}

}  // namespace
}  // namespace lumo::test
