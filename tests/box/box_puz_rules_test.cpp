/*
 * Plays the box rules on small boards, without a scene. A level text is parsed and built into a
 * fixed board and the starting pieces; StartPlay turns the pieces into a play state, which TryMove
 * and Undo then change, keeping the step count and the undo depth in line with the moves made.
 * PlanMove works out a move without making it, and IsWon compares pieces with the board. Each test
 * starts from a level or pieces of its own.
 */
#include "game/box/box_puz_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/box/box_puz_class_data.h"
#include "tests/box/box_level_text.h"

namespace lumo::box {
namespace {

using test::BoxLevel;

// One input on one board and what must follow. An empty boxes list means the boxes are not
// compared, and arrives is named only where a push brings a box onto a goal.
struct MoveCase {
    const char* what;
    std::vector<std::string> rows;
    int x, y;  // the input, rows growing downward
    MoveKind kind;
    Cell player;  // after the move
    std::vector<Cell> boxes;
    bool arrives = false;
};

TEST(BoxPuzRulesTest, WalksAndPushesFollowTheBoard) {
    // Only 'o', '0' and the edge stop a walk; a code-0 cell, where a row was too short, is not the
    // character '0' and can be entered. Input is cut to one cell along one axis, sideways first:
    // (1, 1) moves to the right and (3, 0) moves one cell.
    const std::vector<MoveCase> cases{
        {"walk onto land", {"op1o"}, 1, 0, MoveKind::Walk, {2, 0}, {}},
        {"walk onto a goal", {"pg"}, 1, 0, MoveKind::Walk, {1, 0}, {}},
        {"walk into a wall", {"po"}, 1, 0, MoveKind::Refused, {0, 0}, {}},
        {"walk into an empty cell", {"p0"}, 1, 0, MoveKind::Refused, {0, 0}, {}},
        {"walk off the left edge", {"p1"}, -1, 0, MoveKind::Refused, {0, 0}, {}},
        {"walk off the top edge", {"p1"}, 0, -1, MoveKind::Refused, {0, 0}, {}},
        {"walk onto a code-0 cell", {"1p", "1"}, 0, 1, MoveKind::Walk, {1, 1}, {}},
        {"walk onto an unknown character", {"px"}, 1, 0, MoveKind::Walk, {1, 0}, {}},
        {"up is the row above", {"1", "p"}, 0, -1, MoveKind::Walk, {0, 0}, {}},
        {"push onto land", {"pb1"}, 1, 0, MoveKind::Push, {1, 0}, {{2, 0}}},
        {"push from land onto a goal", {"pbg"}, 1, 0, MoveKind::Push, {1, 0}, {{2, 0}}, true},
        {"push onto a code-0 cell", {"1p", "1b", "1"}, 0, 1, MoveKind::Push, {1, 1}, {{1, 2}}},
        {"push into a wall", {"pbo"}, 1, 0, MoveKind::Refused, {0, 0}, {{1, 0}}},
        {"push into an empty cell", {"pb0"}, 1, 0, MoveKind::Refused, {0, 0}, {{1, 0}}},
        {"push off the edge", {"pb"}, 1, 0, MoveKind::Refused, {0, 0}, {{1, 0}}},
        {"two boxes in a row", {"pbbg"}, 1, 0, MoveKind::Refused, {0, 0}, {{1, 0}, {2, 0}}},
        {"no pulling", {"bp1"}, 1, 0, MoveKind::Walk, {2, 0}, {{0, 0}}},
        {"a diagonal goes sideways", {"p1", "11"}, 1, 1, MoveKind::Walk, {1, 0}, {}},
        {"a diagonal to the left", {"1p", "11"}, -1, 1, MoveKind::Walk, {0, 0}, {}},
        {"a long input is one cell", {"p11"}, 3, 0, MoveKind::Walk, {1, 0}, {}},
        {"no input, no move", {"p1"}, 0, 0, MoveKind::Refused, {0, 0}, {}},
    };
    for (const MoveCase& c : cases) {
        std::vector<std::string> rows = c.rows;
        if (c.boxes.empty()) rows.push_back("b");  // every level has a box; keep it out of the way
        const LevelStart level = BoxLevel(rows);
        PlayState state = StartPlay(level.pieces);
        const Move move = TryMove(level.board, state, c.x, c.y);
        EXPECT_EQ(move.kind, c.kind) << c.what;
        EXPECT_EQ(state.pieces.player, c.player) << c.what;
        // The box added above is not in the case's list, so comparing would fail.
        if (!c.boxes.empty()) {
            EXPECT_EQ(state.pieces.boxes, c.boxes) << c.what;
        }
        EXPECT_EQ(move.arrives, c.arrives) << c.what;
        // An accepted move adds one step and one undo entry; a refused one adds neither.
        const int steps = move.Accepted() ? 1 : 0;
        EXPECT_EQ(state.step, steps) << c.what;
        EXPECT_EQ(state.UndoDepth(), static_cast<std::size_t>(steps)) << c.what;
    }
}

TEST(BoxPuzRulesTest, OnlyAPushFromOffAGoalOntoOneArrives) {
    // p b g g 1: onto the first goal, on to the second, then off onto land.
    const LevelStart level = BoxLevel({"pbgg1"});
    PlayState state = StartPlay(level.pieces);
    std::vector<bool> arrivals;
    for (int i = 0; i < 3; ++i) {
        const Move move = TryMove(level.board, state, 1, 0);
        ASSERT_EQ(move.kind, MoveKind::Push);
        arrivals.push_back(move.arrives);
    }
    // The second push ends on a goal too but started from one, so it does not arrive: the flag
    // tells of the change, not of where the box stands.
    EXPECT_EQ(arrivals, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(state.pieces.boxes, (std::vector<Cell>{{4, 0}}));
    EXPECT_EQ(state.step, 3);
}

TEST(BoxPuzRulesTest, PlanningLeavesThePiecesAlone) {
    const LevelStart level = BoxLevel({"pbg"});
    // The direction is a single-cell vector, and move.box is an index into the boxes list, not a
    // cell.
    const Move move = PlanMove(level.board, level.pieces, kRight);
    EXPECT_EQ(move.kind, MoveKind::Push);
    EXPECT_EQ(move.box, 0);
    EXPECT_EQ(move.boxFrom, (Cell{1, 0}));
    EXPECT_EQ(move.boxTo, (Cell{2, 0}));
    EXPECT_EQ(level.pieces.player, (Cell{0, 0}));
    EXPECT_EQ(level.pieces.boxes, (std::vector<Cell>{{1, 0}}));
}

TEST(BoxPuzRulesTest, WonWhenEveryBoxStandsOnAGoal) {
    const LevelStart level = BoxLevel({"ggg1", "1111", "p1bb"});
    struct Case {
        std::vector<Cell> boxes;
        bool won;
    };
    // Row 0 has goals at x 0 to 2 and land at x 3, so the third case fails on one box alone. The
    // boxes are swapped in over the built ones; their number need not match the level's.
    const std::vector<Case> cases{
        {{{0, 0}, {1, 0}}, true},  // a free goal left over does not matter
        {{{0, 0}, {2, 0}}, true},  {{{0, 0}, {3, 0}}, false},
        {{{2, 2}, {3, 2}}, false}, {{{0, 0}, {1, 0}, {2, 0}}, true},
    };
    for (const Case& c : cases) {
        Pieces pieces = level.pieces;
        pieces.boxes = c.boxes;
        EXPECT_EQ(IsWon(level.board, pieces), c.won) << c.boxes.size() << " boxes";
    }
    EXPECT_FALSE(IsWon(level.board, level.pieces));
}

TEST(BoxPuzRulesTest, TheLastPushOntoAGoalWins) {
    const LevelStart level = BoxLevel({"pb1g"});
    PlayState state = StartPlay(level.pieces);
    // This push takes the box from x 1 to the land at x 2; the next one reaches the goal at x 3.
    TryMove(level.board, state, 1, 0);
    EXPECT_FALSE(IsWon(level.board, state.pieces));
    TryMove(level.board, state, 1, 0);
    EXPECT_TRUE(IsWon(level.board, state.pieces));
}

TEST(BoxPuzRulesTest, UndoTakesMovesBackToTheStart) {
    // Walk right, push the box onto the goal, step down, right and back left.
    const LevelStart level = BoxLevel({"p1bg", "1111"});
    PlayState state = StartPlay(level.pieces);
    const std::vector<std::pair<int, int>> inputs{{1, 0}, {1, 0}, {0, 1}, {1, 0}, {-1, 0}};
    std::vector<Pieces> before;
    for (auto [x, y] : inputs) {
        // before[k] holds the pieces as they stood with k moves made. It is saved ahead of the
        // move and dropped again if the move is refused, so the indexes keep matching the step
        // count.
        before.push_back(state.pieces);
        const bool refused = !TryMove(level.board, state, x, y).Accepted();
        if (refused) before.pop_back();
    }
    ASSERT_EQ(state.step, 5);
    ASSERT_EQ(state.UndoDepth(), 5u);
    // k is signed because an unsigned counter would never fall below 0 and end the loop. The first
    // undo, at k 4, must bring back before[4].
    for (int k = 4; k >= 0; --k) {
        const std::optional<Move> undone = Undo(state);
        ASSERT_TRUE(undone);
        EXPECT_EQ(state.pieces.player, before[static_cast<std::size_t>(k)].player) << k;
        EXPECT_EQ(state.pieces.boxes, before[static_cast<std::size_t>(k)].boxes) << k;
        EXPECT_EQ(state.step, k);
        EXPECT_EQ(state.UndoDepth(), static_cast<std::size_t>(k));
        // The push was the second input, so its undo is the one that leaves a single step.
        if (k == 1) {
            EXPECT_EQ(undone->kind, MoveKind::Push);
            EXPECT_TRUE(undone->arrives);  // told, so the caller knows what it takes back
        }
    }
    // With nothing left to take back, Undo returns nullopt and changes neither the step count nor
    // the pieces.
    EXPECT_EQ(Undo(state), std::nullopt);
    EXPECT_EQ(state.step, 0);
    EXPECT_EQ(state.pieces.player, level.pieces.player);
    EXPECT_EQ(state.pieces.boxes, level.pieces.boxes);
}

TEST(BoxPuzRulesTest, RefusedMovesAreNotRecorded) {
    const LevelStart level = BoxLevel({"opbo"});
    PlayState state = StartPlay(level.pieces);
    // To the right the box stands against a wall, to the left the player does; both refusals must
    // leave the history empty.
    EXPECT_FALSE(TryMove(level.board, state, 1, 0).Accepted());
    EXPECT_FALSE(TryMove(level.board, state, -1, 0).Accepted());
    EXPECT_TRUE(state.history.empty());
    EXPECT_EQ(Undo(state), std::nullopt);
}

TEST(BoxPuzRulesTest, ANewMoveReplacesTheMovesTakenBack) {
    const LevelStart level = BoxLevel({"p111", "1111", "b"});
    PlayState state = StartPlay(level.pieces);
    // Three walks reach (3, 0) and two undos return to (1, 0), with one of the three recorded
    // moves still applied. The step down then cuts the history to that one and adds itself, which
    // gives two entries and the player at (1, 1).
    for (int i = 0; i < 3; ++i) TryMove(level.board, state, 1, 0);
    Undo(state);
    Undo(state);
    EXPECT_EQ(state.history.size(), 3u);  // kept until replaced
    EXPECT_EQ(state.UndoDepth(), 1u);
    TryMove(level.board, state, 0, 1);
    EXPECT_EQ(state.history.size(), 2u);
    EXPECT_EQ(state.history.back().direction, kDown);
    EXPECT_EQ(state.UndoDepth(), 2u);
    EXPECT_EQ(state.pieces.player, (Cell{1, 1}));
}

TEST(BoxPuzRulesTest, BuildingALevelTurnsStartCellsIntoLand) {
    BoxPuzClassData data;
    ASSERT_EQ(data.ParseFromData(test::BoxLevelText({"ob1b", "pgbg"})), std::nullopt);
    // The cells under 'p' and 'b' become '1', so they can be entered once the piece has left, and
    // no box starts on a goal. Boxes are listed in reading order, row 0 before row 1.
    const LevelBuild build = BuildLevel(data);
    ASSERT_TRUE(build.level);
    EXPECT_EQ(build.level->pieces.player, (Cell{0, 1}));
    EXPECT_EQ(build.level->pieces.boxes, (std::vector<Cell>{{1, 0}, {3, 0}, {2, 1}}));
    EXPECT_EQ(std::u16string(build.level->board.floor.begin(), build.level->board.floor.end()),
              u"o1111g1g");
}

TEST(BoxPuzRulesTest, LevelsWithoutOnePlayerOrWithoutABoxAreRefused) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"1bg"}, "no player ('p') on the board"},
        {{"pbp", "g11"}, "2 players ('p') on the board"},
        {{"p1g"}, "no box ('b') on the board"},
    };
    for (const auto& [rows, why] : cases) {
        BoxPuzClassData data;
        // Parsing accepts these boards; the pieces are counted only in BuildLevel, which then
        // returns no level and the reason.
        ASSERT_EQ(data.ParseFromData(test::BoxLevelText(rows)), std::nullopt);
        const LevelBuild build = BuildLevel(data);
        EXPECT_FALSE(build.level) << why;
        EXPECT_EQ(build.problem, why);
    }
}

TEST(BoxPuzRulesTest, SortedBoxesAreInReadingOrder) {
    Pieces pieces;
    pieces.boxes = {{2, 1}, {0, 2}, {3, 0}, {1, 1}};
    // The row counts before the column: (3, 0) comes first although its x is the largest, and (1,
    // 1) precedes (2, 1) within row 1.
    EXPECT_EQ(SortedBoxes(pieces), (std::vector<Cell>{{3, 0}, {1, 1}, {2, 1}, {0, 2}}));
}

}  // namespace
}  // namespace lumo::box
