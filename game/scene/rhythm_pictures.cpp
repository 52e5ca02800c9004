/*
 * Computes each light pixel by pixel in a near-white colour, with its shape held in the alpha;
 * `size` must be positive, since half of it is a divisor.
 */
#include "game/scene/rhythm_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/scene/drawn_pictures.h"

namespace lumo::rhythm_pictures {

namespace {

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

engine::Image Glow(int size) {
    const float c = size * 0.5f;
    return DrawPicture(size, size, [=](int x, int y) {
        // Distance is taken from pixel centres. Halfway out t is 0.5, so alpha is 255 * 0.25, or
        // 63.
        const float t = std::clamp(1 - std::hypot(x + 0.5f - c, y + 0.5f - c) / c, 0.0f, 1.0f);
        return Rgba{255, 255, 255, Byte(255 * t * t)};
    });
}

engine::Image Twinkle(int size) {
    const float c = size * 0.5f;
    return DrawPicture(size, size, [=](int x, int y) {
        const float dx = std::fabs(x + 0.5f - c) / c, dy = std::fabs(y + 0.5f - c) / c;
        // Square roots pinch the shape into points along the axes: on a diagonal it ends near 0.3
        // of the half size. Alpha is full where star is at most 0.6.
        const float star = std::sqrt(dx) + std::sqrt(dy);
        return Rgba{255, 250, 220, Byte(255 * std::clamp(1.1f - star, 0.0f, 1.0f) * 2)};
    });
}

}  // namespace lumo::rhythm_pictures
