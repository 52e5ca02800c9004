#pragma once
// Rectangles of whole pixels: atlas cells, clips as the renderers apply them, and the parts of a
// frame that are drawn again.

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr int Right() const { return x + w; }
    constexpr int Bottom() const { return y + h; }
    constexpr bool operator==(const PixelRect&) const = default;
};

// The overlap of two rectangles; empty (w or h <= 0) when they do not meet.
constexpr PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// The pixels a clip rectangle lets through: each edge lands on the pixel boundary nearest to it,
// which keeps exactly the pixels whose centres lie inside. Every renderer clips by this rule.
inline PixelRect SnapToPixels(const Rect& r) {
    auto edge = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
    const int left = edge(r.x);
    const int top = edge(r.y);
    const int right = edge(r.x + r.w);
    const int bottom = edge(r.y + r.h);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Whole-pixel coordinates as a clip rectangle that snaps back to exactly these pixels.
constexpr Rect ToRect(const PixelRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

}  // namespace engine
