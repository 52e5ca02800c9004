#pragma once
// The 1280 x 720 layout scaled to fit the output and letterboxed at any size and aspect ratio.

#include "engine/core/math.h"

namespace engine {

class Viewport {
  public:
    static constexpr float kLayoutWidth = 1280;
    static constexpr float kLayoutHeight = 720;

    // windowSize: the size input events are measured in; outputSize: the drawable pixels.
    void Resize(Vec2 windowSize, Vec2 outputSize);
    // The renderer's size changed (a high-DPI drawable, an offscreen target); input keeps its map.
    void SetOutputSize(Vec2 outputSize);

    Vec2 WindowToLayout(Vec2 windowPoint) const;
    Vec2 LayoutToWindow(Vec2 layoutPoint) const;
    Vec2 LayoutToOutput(Vec2 layoutPoint) const;
    // The rectangle of the output that shows the layout (the rest is letterbox).
    Rect OutputRect() const { return outputRect_; }
    float OutputScale() const { return outputRect_.w / kLayoutWidth; }
    Vec2 OutputSize() const { return outputSize_; }
    // The rectangle of the window that shows the layout, in window coordinates.
    Rect WindowRect() const { return windowRect_; }

  private:
    static Rect Fit(Vec2 size);
    Rect windowRect_{0, 0, kLayoutWidth, kLayoutHeight};
    Rect outputRect_{0, 0, kLayoutWidth, kLayoutHeight};
    Vec2 outputSize_{kLayoutWidth, kLayoutHeight};
};

}  // namespace engine
