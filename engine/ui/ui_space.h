#pragma once
// Where a UI object sits. Each object has its own coordinates (y up, as UI layouts are written)
// and an axis-aligned map from them to the layout (1280 x 720, y down) where it is drawn and hit.

#include "engine/core/math.h"

namespace engine {

// layout = (sx * x + tx, sy * y + ty). Scales are never rotated, so rectangles stay rectangles.
struct UiTransform {
    float sx = 1, sy = -1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {sx * p.x + tx, sy * p.y + ty}; }
    // The layout rectangle covering a rectangle of these coordinates (y down, positive size).
    Rect Apply(const Rect& r) const;
    // Layout units per local unit, along each axis.
    Vec2 Scale() const { return {sx < 0 ? -sx : sx, sy < 0 ? -sy : sy}; }
    // This map after scaling the local coordinates by `scale` around `pivot`.
    UiTransform ScaledAround(Vec2 pivot, Vec2 scale) const;
};

struct UiSpace {
    Rect local;  // the object's rectangle in its own coordinates (x, y: bottom-left corner)
    UiTransform toLayout;
    Rect LayoutRect() const { return toLayout.Apply(local); }
};

// The space of a canvas: the whole layout.
UiSpace CanvasSpace();

}  // namespace engine
