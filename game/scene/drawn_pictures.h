#pragma once
// Pictures the game draws itself rather than ships: tiles, swatches, rings and lanes, all cut
// from rounded rectangles and circles with a soft one-pixel edge. The fill board falls back to
// plain squares when its own pictures are missing, and the other pieces' stand-ins
// (piece_stand_ins.h) are drawn with these.

#include <cstdint>
#include <functional>

#include "engine/media/image.h"

namespace lumo {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A picture of `width` x `height` pixels, each one the colour `pixel(x, y)` gives.
engine::Image DrawPicture(int width, int height, const std::function<Rgba(int x, int y)>& pixel);

// Distance of a pixel centre outside a rounded rectangle inset by `inset` pixels from the edges
// of a `width` x `height` picture (<= 0 inside).
float RoundedRectDistance(int width, int height, float inset, float radius, int x, int y);

// Distance of a pixel centre outside a circle about (`cx`, `cy`) in pixels (<= 0 inside).
float CircleDistance(float cx, float cy, float radius, int x, int y);

// `colour` laid over `below`, `coverage` (0 to 255) of it showing, its own alpha as well.
Rgba Over(Rgba below, Rgba colour, std::uint8_t coverage);

// How much of a pixel a shape covers, from its distance outside the shape: 0 to 255.
std::uint8_t EdgeCoverage(float distance);

// A white rounded square filling the whole picture, to be tinted.
engine::Image RoundedSquare(int size, float radius = 10);

// A white rounded ring along the picture's edge, to be tinted: marks a picked or hinted tile by
// shape as well as by colour.
engine::Image Ring(int size);

}  // namespace lumo
