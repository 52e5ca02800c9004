#pragma once
// The game as drawn, for the screen tests: an offscreen renderer on a GameRun at the layout size
// (1280 x 720), the frames it draws and the colour drawn at a world point. With
// LUMO_SCREENSHOT_DIR set, every frame shot is also written there as a PNG file for a person to
// look at. Where no offscreen renderer can be made, `renderer` is null and the test skips.
//
//   struct BoxPictures : BoxSceneTest { ScreenPictures pictures{run}; };
//   if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
//   std::optional<engine::Image> frame = pictures.Shoot("box_level");

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/media/image.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "tests/support/game_run.h"

namespace lumo::test {

struct ScreenPictures {
    GameRun& run;
    std::unique_ptr<engine::platform::SdlRenderer> renderer;

    explicit ScreenPictures(GameRun& r);
    ~ScreenPictures();
    ScreenPictures(const ScreenPictures&) = delete;
    ScreenPictures& operator=(const ScreenPictures&) = delete;

    // The frame drawn now, also written as `name`.png when LUMO_SCREENSHOT_DIR is set.
    std::optional<engine::Image> Shoot(const std::string& name);
    // The drawn colour (opaque) at the point of the main camera's world.
    engine::Color PixelAt(const engine::Image& frame, engine::Vec3 world);
};

}  // namespace lumo::test
