/*
 * Checks the pure rules that turn touches into box moves, with no scene or engine running. A drag
 * becomes a direction or nothing, a point on the board becomes a cell, and a tapped cell becomes a
 * step from the player's cell. Directions are unit cells with y growing downward, while board
 * points have y growing upward.
 */
#include "game/box/box_touch_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo::box {
namespace {

TEST(BoxTouchRulesTest, SwipesGoAlongTheirLongerAxis) {
    struct Case {
        TouchPoint down, up;
        std::optional<Cell> direction;
    };
    const std::vector<Case> cases{
        {{100, 100}, {200, 110}, kRight},
        {{100, 100}, {20, 80}, kLeft},
        {{100, 100}, {90, 20}, kUp},  // layout y grows downward, like rows
        {{100, 100}, {110, 190}, kDown},
        {{100, 100}, {150, 150}, kRight},        // an exact diagonal goes sideways
        {{100, 100}, {110, 110}, std::nullopt},  // too short: a tap
        {{100, 100}, {100, 100}, std::nullopt},
        {{100, 100}, {100 + kSwipeMinDistance, 100}, kRight},  // the threshold itself counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeDirection(c.down, c.up), c.direction)
            << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
}

TEST(BoxTouchRulesTest, BoardPointsFallInTheCellWhoseSquareHoldsThem) {
    // A 4 x 3 board: cell (0, 0) is centred on (-2, 1.5), cell (3, 2) on (1, -0.5).
    EXPECT_EQ(CellAtBoardPoint(-2, 1.5f, 4, 3), (Cell{0, 0}));
    // Centres lie at (x - 2, 1.5 - y), so cell (0, 0) spans -2.5 to -1.5 across and 1 to 2 up.
    // This point and the next sit just inside opposite corners.
    EXPECT_EQ(CellAtBoardPoint(-2.45f, 1.95f, 4, 3), (Cell{0, 0}));
    EXPECT_EQ(CellAtBoardPoint(-1.55f, 1.05f, 4, 3), (Cell{0, 0}));
    EXPECT_EQ(CellAtBoardPoint(1, -0.5f, 4, 3), (Cell{3, 2}));
    EXPECT_EQ(CellAtBoardPoint(-1.45f, 1.5f, 4, 3), (Cell{1, 0}));
    // Here -2.6 is 0.1 left of the board's edge, so the column must round down to -1; cutting
    // towards zero would give column 0.
    EXPECT_EQ(CellAtBoardPoint(-2.6f, 1.5f, 4, 3), (Cell{-1, 0}));  // off the board
}

TEST(BoxTouchRulesTest, OnlyANeighbourOfThePlayerIsATapMove) {
    const Cell player{3, 3};
    EXPECT_EQ(TapDirection(player, {4, 3}), kRight);
    EXPECT_EQ(TapDirection(player, {2, 3}), kLeft);
    EXPECT_EQ(TapDirection(player, {3, 2}), kUp);
    EXPECT_EQ(TapDirection(player, {3, 4}), kDown);
    EXPECT_EQ(TapDirection(player, {3, 3}), std::nullopt);
    // A diagonal neighbour, and below it a cell two steps away in a straight line, give no move.
    EXPECT_EQ(TapDirection(player, {4, 4}), std::nullopt);
    EXPECT_EQ(TapDirection(player, {5, 3}), std::nullopt);
}

}  // namespace
}  // namespace lumo::box
