/*
 * Turns touch points into board cells and one-cell directions.
 */
#include "game/box/box_touch_rules.h"

#include <cmath>

namespace lumo::box {

std::optional<Cell> SwipeDirection(TouchPoint down, TouchPoint up, float minDistance) {
    const float dx = up.x - down.x;
    const float dy = up.y - down.y;
    // Compares squares to avoid a root: with a minimum of 28, (20, 20) gives 800 against 784 and
    // is a swipe.
    if (dx * dx + dy * dy < minDistance * minDistance) return std::nullopt;
    if (std::fabs(dx) >= std::fabs(dy)) return dx > 0 ? kRight : kLeft;
    return dy > 0 ? kDown : kUp;
}

Cell CellAtBoardPoint(float localX, float localY, int width, int height) {
    // Floor, not a plain cast, keeps a point just left of the board at column -1 instead of 0.
    return {static_cast<int>(std::floor(localX + width * 0.5f + 0.5f)),
            static_cast<int>(std::floor(height * 0.5f - localY + 0.5f))};
}

std::optional<Cell> TapDirection(Cell player, Cell tapped) {
    const Cell d = tapped - player;
    if (std::abs(d.x) + std::abs(d.y) != 1) return std::nullopt;
    return d;
}

}  // namespace lumo::box
