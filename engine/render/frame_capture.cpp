/*
 * Renders a fresh frame on demand and reads its pixels back as an image. The screenshot writer
 * builds on that capture, so when it fails the PNG step is skipped.
 */
#include "engine/render/frame_capture.h"

#include "engine/engine.h"

namespace engine {

std::optional<Image> CaptureFrame(Engine& engine) {
    platform::Renderer* renderer = engine.GetRenderer();
    if (!renderer) return std::nullopt;
    engine.RenderWhole();
    Image image;
    platform::Size size;
    if (!renderer->ReadPixels(image.rgba, size)) return std::nullopt;
    image.w = size.w;
    image.h = size.h;
    return image;
}

bool WriteScreenshot(Engine& engine, const std::filesystem::path& file) {
    std::optional<Image> image = CaptureFrame(engine);
    return image && WritePng(file, *image);
}

}  // namespace engine
