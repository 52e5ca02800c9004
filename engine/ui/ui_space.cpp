#include "engine/ui/ui_space.h"

#include <algorithm>

#include "engine/render/viewport.h"

namespace engine {

Rect UiTransform::Apply(const Rect& r) const {
    Vec2 a = Apply(Vec2{r.x, r.y});
    Vec2 b = Apply(Vec2{r.x + r.w, r.y + r.h});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

UiTransform UiTransform::ScaledAround(Vec2 pivot, Vec2 scale) const {
    // Local point v maps to pivot + scale * (v - pivot) first, then through this map.
    return {sx * scale.x, sy * scale.y, sx * (1 - scale.x) * pivot.x + tx,
            sy * (1 - scale.y) * pivot.y + ty};
}

UiSpace CanvasSpace() {
    return {{0, 0, Viewport::kLayoutWidth, Viewport::kLayoutHeight},
            {1, -1, 0, Viewport::kLayoutHeight}};
}

}  // namespace engine
