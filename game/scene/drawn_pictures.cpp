/*
 * Draws pictures by asking a callback for each pixel's colour. The shapes are white, with only the
 * alpha varying: a signed distance to a rounded rectangle is turned into edge coverage.
 */
#include "game/scene/drawn_pictures.h"

#include <algorithm>
#include <cmath>

namespace lumo {

engine::Image DrawPicture(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    engine::Image image;
    image.w = width;
    image.h = height;
    // Widened before multiplying, so a large picture cannot overflow int.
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
    // Half the size of the core left once inset and radius are taken off. For a 64 pixel square
    // with radius 10 it is 22; pixel (0, 32) lies 9.5 beyond it, giving 9.5 - 10 = -0.5, just
    // inside.
    const float halfW = width * 0.5f - inset - radius;
    const float halfH = height * 0.5f - inset - radius;
    const float px = std::fabs(x + 0.5f - width * 0.5f) - halfW;
    const float py = std::fabs(y + 0.5f - height * 0.5f) - halfH;
    const float ox = std::max(px, 0.0f);
    const float oy = std::max(py, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(px, py), 0.0f) - radius;
}

std::uint8_t EdgeCoverage(float distance) {
    // A distance of -0.5 or less gives 255, 0 gives 127 and 0.5 or more gives 0.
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
        // Inside the outer shape and outside the inner one, which leaves a band 5 pixels wide.
        return Rgba{255, 255, 255, EdgeCoverage(std::max(outer, -inner))};
    });
}

}  // namespace lumo
