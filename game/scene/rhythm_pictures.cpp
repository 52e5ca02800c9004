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

// Distance of pixel (x, y) from outside a circle of radius r around (cx, cy) (<= 0 inside).
float CircleDistance(float cx, float cy, float r, int x, int y) {
    return std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
}

// Paints `inner` over a dark outline `outline` pixels wide around a shape given by `distance`.
Rgba Outlined(float distance, float outline, Rgba inner) {
    const std::uint8_t shape = EdgeCoverage(distance - outline);
    const float fill = EdgeCoverage(distance) / 255.0f;
    const Rgba dark{28, 22, 40, 255};
    return Rgba{Byte(dark.r + (inner.r - dark.r) * fill), Byte(dark.g + (inner.g - dark.g) * fill),
                Byte(dark.b + (inner.b - dark.b) * fill), shape};
}

}  // namespace

engine::Image Beat(int size) {
    const float c = size * 0.5f;
    return DrawPicture(size, size, [=](int x, int y) {
        const float d = CircleDistance(c, c, c - size * 0.08f, x, y);
        // A light rim on the upper half gives the disc some roundness.
        const float rim = std::clamp(1 - std::hypot(x - c, y - c * 0.7f) / (c * 0.8f), 0.0f, 1.0f);
        return Outlined(d, size * 0.07f,
                        Rgba{255, Byte(200 + 55 * rim), Byte(70 + 150 * rim), 255});
    });
}

engine::Image TriggerRing(int size) {
    const float c = size * 0.5f;
    const float thick = size * 0.09f;
    return DrawPicture(size, size, [=](int x, int y) {
        const float d = CircleDistance(c, c, c - 2, x, y);
        const float inner = CircleDistance(c, c, c - 2 - thick, x, y);
        const std::uint8_t ring = EdgeCoverage(std::max(d, -inner));
        const std::uint8_t middle = static_cast<std::uint8_t>(EdgeCoverage(inner) * 0.22f);
        return Rgba{255, 255, 255, std::max(ring, middle)};
    });
}

engine::Image Glow(int size) {
    const float c = size * 0.5f;
    return DrawPicture(size, size, [=](int x, int y) {
        const float t = std::clamp(1 - std::hypot(x + 0.5f - c, y + 0.5f - c) / c, 0.0f, 1.0f);
        return Rgba{255, 255, 255, Byte(255 * t * t)};
    });
}

engine::Image Lane(int width, int height) {
    return DrawPicture(width, height, [=](int x, int y) {
        const float d = RoundedRectDistance(width, height, 0, height * 0.3f, x, y);
        const bool edge = y < 4 || y >= height - 4;
        const std::uint8_t a = EdgeCoverage(d);
        return edge ? Rgba{120, 110, 170, a}
                    : Rgba{16, 14, 30, static_cast<std::uint8_t>(a * 0.8f)};
    });
}

engine::Image Note(int size, bool beamed) {
    const float s = static_cast<float>(size);
    return DrawPicture(size, size, [=](int x, int y) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Heads: tilted ellipses near the bottom.
        auto head = [&](float cx) {
            const float dx = px - cx, dy = py - s * 0.78f;
            const float rx = dx * 0.94f + dy * 0.34f, ry = -dx * 0.34f + dy * 0.94f;
            return std::hypot(rx / (s * 0.15f), ry / (s * 0.105f)) - 1;
        };
        auto stem = [&](float cx) {
            return std::max(std::fabs(px - cx) - s * 0.035f,
                            std::max(s * 0.16f - py, py - s * 0.78f));
        };
        float d;
        if (beamed) {
            const float beam = std::max(std::fabs(py - s * 0.2f) - s * 0.06f,
                                        std::max(s * 0.36f - px, px - s * 0.9f));
            d = std::min({head(s * 0.26f) * s * 0.1f, head(s * 0.72f) * s * 0.1f, stem(s * 0.38f),
                          stem(s * 0.84f), beam});
        } else {
            const float flag =
                std::max(std::hypot(px - s * 0.56f, py - s * 0.36f) - s * 0.2f,
                         std::max(s * 0.56f - px,
                                  -(std::hypot(px - s * 0.46f, py - s * 0.46f) - s * 0.16f)));
            d = std::min({head(s * 0.4f) * s * 0.1f, stem(s * 0.52f), flag});
        }
        return Outlined(d, s * 0.05f, Rgba{150, 230, 255, 255});
    });
}

engine::Image Heart(int size) {
    const float s = static_cast<float>(size);
    // The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0; `grow` scales the shape up
    // around its middle for the outline.
    auto inside = [s](float px, float py, float grow) {
        const float u = (px - s * 0.5f) / (s * 0.36f * grow);
        const float v = (s * 0.54f - py) / (s * 0.36f * grow);
        const float a = u * u + v * v - 1;
        return a * a * a - u * u * v * v * v <= 0;
    };
    constexpr int kSamples = 4;  // per axis, for smooth edges
    return DrawPicture(size, size, [=](int x, int y) {
        int fill = 0, outline = 0;
        for (int j = 0; j < kSamples; ++j)
            for (int i = 0; i < kSamples; ++i) {
                const float px = x + (i + 0.5f) / kSamples, py = y + (j + 0.5f) / kSamples;
                fill += inside(px, py, 1.0f);
                outline += inside(px, py, 1.16f);
            }
        const float total = kSamples * kSamples;
        const float f = fill / total;
        const Rgba dark{28, 22, 40, 255};
        const Rgba pink{255, 92, 140, 255};
        return Rgba{Byte(dark.r + (pink.r - dark.r) * f), Byte(dark.g + (pink.g - dark.g) * f),
                    Byte(dark.b + (pink.b - dark.b) * f), Byte(255 * outline / total)};
    });
}

engine::Image Twinkle(int size) {
    const float c = size * 0.5f;
    return DrawPicture(size, size, [=](int x, int y) {
        const float dx = std::fabs(x + 0.5f - c) / c, dy = std::fabs(y + 0.5f - c) / c;
        const float star = std::sqrt(dx) + std::sqrt(dy);
        return Rgba{255, 250, 220, Byte(255 * std::clamp(1.1f - star, 0.0f, 1.0f) * 2)};
    });
}

engine::Image Disc(int size) {
    const float c = size * 0.5f;
    return DrawPicture(size, size, [=](int x, int y) {
        return Outlined(CircleDistance(c, c, c - 1, x, y), size * 0.05f, Rgba{255, 255, 255, 255});
    });
}

engine::Image Block(int width, int height, float radius) {
    return DrawPicture(width, height, [=](int x, int y) {
        return Outlined(RoundedRectDistance(width, height, 1, radius, x, y), 3,
                        Rgba{255, 255, 255, 255});
    });
}

engine::Image Face(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return DrawPicture(width, height, [=](int x, int y) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float eyes = std::min(std::hypot(px - w * 0.3f, py - h * 0.4f),
                                    std::hypot(px - w * 0.7f, py - h * 0.4f)) -
                           w * 0.08f;
        // A smile: a band of a circle below the eyes.
        const float smile =
            std::max(std::fabs(std::hypot(px - w * 0.5f, py - h * 0.5f) - w * 0.2f) - w * 0.03f,
                     h * 0.62f - py);
        const std::uint8_t a = EdgeCoverage(std::min(eyes, smile));
        return Rgba{28, 22, 40, a};
    });
}

}  // namespace lumo::rhythm_pictures
