/*
 * Attaches an offscreen renderer to a running game, captures its frames and reads single pixels
 * back. The engine is handed only a raw pointer, so the game run must outlive this object.
 */
#include "tests/support/screen_pictures.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/frame_capture.h"

namespace lumo::test {

ScreenPictures::ScreenPictures(GameRun& r) : run(r) {
    std::string error;
    renderer = engine::platform::SdlRenderer::Offscreen(1280, 720, error);
    if (renderer) {
        run.E().GetViewport().Resize({1280, 720}, {1280, 720});
        run.E().AttachRenderer(renderer.get());
    }
}

// Detaches before the renderer member is freed, so the engine keeps no dangling pointer.
ScreenPictures::~ScreenPictures() {
    run.E().AttachRenderer(nullptr);
}

std::optional<engine::Image> ScreenPictures::Shoot(const std::string& name) {
    std::optional<engine::Image> frame = engine::CaptureFrame(run.E());
    if (const char* dir = std::getenv("LUMO_SCREENSHOT_DIR"); dir && frame)
        engine::WritePng(std::filesystem::path(dir) / (name + ".png"), *frame);
    return frame;
}

// The point must project inside the frame. In a frame 1280 wide, screen point (2.7, 1.0) truncates
// to (2, 1) and reads from byte 5128.
engine::Color ScreenPictures::PixelAt(const engine::Image& frame, engine::Vec3 world) {
    const engine::Vec2 p = run.E().MainCamera()->WorldToScreen(world);
    const auto at =
        static_cast<std::size_t>((static_cast<int>(p.y) * frame.w + static_cast<int>(p.x)) * 4);
    return {frame.rgba[at] / 255.0f, frame.rgba[at + 1] / 255.0f, frame.rgba[at + 2] / 255.0f, 1};
}

}  // namespace lumo::test
