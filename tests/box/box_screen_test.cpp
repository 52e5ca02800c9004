// The box screen as drawn, on the bundled first level: walls, floor, goals and the player must
// differ in lightness, not only in hue, so the board reads without colour. With
// LUMO_SCREENSHOT_DIR set, the frames are also written there as PNG files for a person to see.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/media/image.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/frame_capture.h"
#include "game/config/setting_stores.h"
#include "tests/box/box_scene_fixture.h"

namespace lumo::test {
namespace {

struct BoxScreenTest : BoxSceneTest {
    std::unique_ptr<engine::platform::SdlRenderer> renderer;
    BoxScreenTest() : BoxSceneTest({}, std::filesystem::path(LUMO_SOURCE_DIR) / "assets") {
        std::string error;
        renderer = engine::platform::SdlRenderer::Offscreen(1280, 720, error);
        if (renderer) {
            run.E().GetViewport().Resize({1280, 720}, {1280, 720});
            run.E().AttachRenderer(renderer.get());
        }
    }
    ~BoxScreenTest() override { run.E().AttachRenderer(nullptr); }

    std::optional<engine::Image> Shoot(const std::string& name) {
        std::optional<engine::Image> frame = engine::CaptureFrame(run.E());
        if (const char* dir = std::getenv("LUMO_SCREENSHOT_DIR"); dir && frame)
            engine::WritePng(std::filesystem::path(dir) / (name + ".png"), *frame);
        return frame;
    }
    // Relative luminance of the drawn pixel at a point of cell (x, y), in cells from its centre.
    float Lightness(const engine::Image& frame, int x, int y, float dx = 0, float dy = 0) {
        const engine::Vec2 local = Game().GetGridPos(x, y);
        const engine::Vec2 p = run.E().MainCamera()->WorldToScreen(
            Game().GetObject().LocalToWorld({local.x + dx, local.y + dy, 0}));
        auto at =
            static_cast<std::size_t>((static_cast<int>(p.y) * frame.w + static_cast<int>(p.x)) * 4);
        return (0.2126f * frame.rgba[at] + 0.7152f * frame.rgba[at + 1] +
                0.0722f * frame.rgba[at + 2]) /
               255.0f;
    }
};

TEST_F(BoxScreenTest, WallsFloorGoalsAndThePlayerDifferInLightness) {
    if (!renderer) GTEST_SKIP() << "no offscreen renderer";
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
    StartBox({BoxPuzGameConfig::classes_text.at(0)});
    ASSERT_TRUE(WaitForBoard());
    run.Step();
    std::optional<engine::Image> frame = Shoot("box_level");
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
    EXPECT_TRUE(Shoot("box_mid_push"));
}

}  // namespace
}  // namespace lumo::test
