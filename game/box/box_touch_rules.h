#pragma once
// How touches on the box board become moves: a swipe moves one cell in its main direction, a
// tap on a cell next to the player moves there. Plain functions over layout and board
// coordinates, so the reading can be checked without a screen.

#include <optional>

#include "game/box/box_puz_rules.h"

namespace lumo::box {

// A finger that travels at least this far (layout units, 1280 x 720 screen) is a swipe; less is
// a tap. About a third of a board cell, so a tap that slides a little is still a tap.
inline constexpr float kSwipeMinDistance = 28;

struct TouchPoint {
    float x = 0;
    float y = 0;  // layout y grows downward, like board rows
};

// The board direction of a swipe from `down` to `up`, or none for a tap. The longer axis wins;
// an exact diagonal goes sideways, as a diagonal key input does.
std::optional<Cell> SwipeDirection(TouchPoint down, TouchPoint up,
                                   float minDistance = kSwipeMinDistance);

// The cell whose square holds a point of the board's local space (one unit per cell, cell
// (x, y) centred on (x - width / 2, height / 2 - y)). May lie off the board.
Cell CellAtBoardPoint(float localX, float localY, int width, int height);

// The direction from the player to a tapped cell next to it, or none for any other cell.
std::optional<Cell> TapDirection(Cell player, Cell tapped);

}  // namespace lumo::box
