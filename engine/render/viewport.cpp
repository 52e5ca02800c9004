/*
 * Keeps two letterbox fits of the same layout, one in window coordinates for input and one in
 * output pixels for drawing, and maps points between them and the layout.
 */
#include "engine/render/viewport.h"

#include <algorithm>

namespace engine {

Rect Viewport::Fit(Vec2 size) {
    // An empty size falls back to the layout's own rectangle, so WindowToLayout never divides by
    // zero.
    if (size.x <= 0 || size.y <= 0) return {0, 0, kLayoutWidth, kLayoutHeight};
    // The tighter axis decides: 1600 x 1200 gives min(1.25, 1.67), so the layout covers 1600 x 900
    // with bars of 150 above and below.
    float scale = std::min(size.x / kLayoutWidth, size.y / kLayoutHeight);
    float w = kLayoutWidth * scale, h = kLayoutHeight * scale;
    return {(size.x - w) * 0.5f, (size.y - h) * 0.5f, w, h};
}

void Viewport::Resize(Vec2 windowSize, Vec2 outputSize) {
    windowRect_ = Fit(windowSize);
    outputRect_ = Fit(outputSize);
    outputSize_ = outputSize;
}

void Viewport::SetOutputSize(Vec2 outputSize) {
    outputRect_ = Fit(outputSize);
    outputSize_ = outputSize;
}

Vec2 Viewport::WindowToLayout(Vec2 p) const {
    return {(p.x - windowRect_.x) * kLayoutWidth / windowRect_.w,
            (p.y - windowRect_.y) * kLayoutHeight / windowRect_.h};
}

Vec2 Viewport::LayoutToWindow(Vec2 p) const {
    return {windowRect_.x + p.x * windowRect_.w / kLayoutWidth,
            windowRect_.y + p.y * windowRect_.h / kLayoutHeight};
}

Vec2 Viewport::LayoutToOutput(Vec2 p) const {
    return {outputRect_.x + p.x * outputRect_.w / kLayoutWidth,
            outputRect_.y + p.y * outputRect_.h / kLayoutHeight};
}

}  // namespace engine
