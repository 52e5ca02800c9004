/*
 * Paints RGBA pictures in memory, one pixel at a time. The shape functions return signed distances
 * in pixels, negative inside; EdgeCoverage turns such a distance into alpha, and DrawPicture
 * stores the results row by row. Over blends one straight-alpha colour onto another.
 */
#include "game/scene/drawn_pictures.h"

#include <algorithm>
#include <cmath>

namespace lumo {

engine::Image DrawPicture(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    engine::Image image;
    image.w = width;
    image.h = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            image.rgba[at++] = c.r;
            image.rgba[at++] = c.g;
            image.rgba[at++] = c.b;
            image.rgba[at++] = c.a;
        }
    return image;
}

float RoundedRectDistance(int width, int height, float inset, float radius, int x, int y) {
    // Half the inner box whose corners are the centres of the rounding arcs. For width and height
    // 64, inset 0 and radius 10 it is 22, so the pixel at x = 0, y = 32 gets px 9.5 and distance
    // -0.5, which is full coverage.
    const float halfW = width * 0.5f - inset - radius;
    const float halfH = height * 0.5f - inset - radius;
    const float px = std::fabs(x + 0.5f - width * 0.5f) - halfW;
    const float py = std::fabs(y + 0.5f - height * 0.5f) - halfH;
    const float ox = std::max(px, 0.0f);
    const float oy = std::max(py, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0f) - radius;
}

float CircleDistance(float cx, float cy, float radius, int x, int y) {
    const float dx = x + 0.5f - cx;
    const float dy = y + 0.5f - cy;
    return std::sqrt(dx * dx + dy * dy) - radius;
}

Rgba Over(Rgba below, Rgba colour, std::uint8_t coverage) {
    const float a = colour.a / 255.0f * (coverage / 255.0f);
    const float b = below.a / 255.0f * (1 - a);
    const float out = a + b;
    // Both layers are fully transparent here; returning early keeps mix from dividing by zero.
    if (out <= 0) return {0, 0, 0, 0};
    auto mix = [&](std::uint8_t top, std::uint8_t under) {
        return static_cast<std::uint8_t>(std::lround((top * a + under * b) / out));
    };
    return {mix(colour.r, below.r), mix(colour.g, below.g), mix(colour.b, below.b),
            static_cast<std::uint8_t>(std::lround(out * 255))};
}

std::uint8_t EdgeCoverage(float distance) {
    // Clamped before the cast, which truncates: distance 0 gives 127.
    return static_cast<std::uint8_t>(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255);
}

engine::Image RoundedSquare(int size, float radius) {
    return DrawPicture(size, size, [&](int x, int y) {
        return Rgba{255, 255, 255, EdgeCoverage(RoundedRectDistance(size, size, 0, radius, x, y))};
    });
}

engine::Image Ring(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float outer = RoundedRectDistance(size, size, 0, 12, x, y);
        const float inner = RoundedRectDistance(size, size, 5, 8, x, y);
        // Negating inner swaps its inside and outside, so the max leaves only the band between the
        // two outlines.
        return Rgba{255, 255, 255, EdgeCoverage(std::max(outer, -inner))};
    });
}

}  // namespace lumo
