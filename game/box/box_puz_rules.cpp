/*
 * Works out moves on plain values, with no scene or animation involved. BuildLevel splits a parsed
 * level into a fixed floor and movable pieces, and StartPlay begins an attempt from those pieces.
 * TryMove plans a step, applies it and records it; Undo and Redo then walk the `applied` mark back
 * and forth over the same history. Restarts also sit in that history, but need a saved snapshot
 * because their effect cannot be reversed from the move alone.
 */
#include "game/box/box_puz_rules.h"

#include <algorithm>

#include "game/box/box_puz_class_data.h"

namespace lumo::box {

LevelBuild BuildLevel(const BoxPuzClassData& data) {
    LevelBuild build;
    LevelStart start;
    start.board.width = data.width;
    start.board.height = data.height;
    start.board.floor = data.gridData;
    int players = 0;
    for (int y = 0; y < data.height; ++y) {
        for (int x = 0; x < data.width; ++x) {
            const Cell cell{x, y};
            // The reference writes into the board's own copy of the floor, so `data` stays as
            // parsed. The grid must hold width * height characters, as the index is not checked.
            char16_t& c = start.board.floor[static_cast<std::size_t>(start.board.Key(cell))];
            if (c == BoxPuzClassData::CHAR_BOX) {
                start.pieces.boxes.push_back(cell);
                // The piece is lifted off and land put beneath it, so the floor stays true once
                // the piece moves away.
                c = BoxPuzClassData::CHAR_LAND;
            } else if (c == BoxPuzClassData::CHAR_PLAYER) {
                ++players;
                start.pieces.player = cell;
                c = BoxPuzClassData::CHAR_LAND;
            }
        }
    }
    if (players != 1) {
        build.problem = players == 0 ? "no player ('p') on the board"
                                     : std::to_string(players) + " players ('p') on the board";
    } else if (start.pieces.boxes.empty()) {
        build.problem = "no box ('b') on the board";
    } else {
        build.level = std::move(start);
    }
    return build;
}

bool IsEnterableFloor(char16_t c) {
    return c != BoxPuzClassData::CHAR_EMPTY && c != BoxPuzClassData::CHAR_WALL;
}

int BoxAt(const Pieces& pieces, Cell c) {
    auto it = std::find(pieces.boxes.begin(), pieces.boxes.end(), c);
    return it == pieces.boxes.end() ? -1 : static_cast<int>(it - pieces.boxes.begin());
}

bool CanMove(const Board& board, const Pieces& pieces, Cell c) {
    // Inside has to come first because FloorAt does not check its cell: on a board 5 wide, (-1, 1)
    // has key 4, which is the last cell of row 0.
    return board.Inside(c) && IsEnterableFloor(board.FloorAt(c)) && BoxAt(pieces, c) < 0;
}

std::optional<Cell> MoveDirection(int x, int y) {
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    // Testing x first is what makes a diagonal horizontal: (3, -2) gives (1, 0), while (0, -2)
    // gives (0, -1).
    if (x != 0) return Cell{sign(x), 0};
    if (y != 0) return Cell{0, sign(y)};
    return std::nullopt;
}

Move PlanMove(const Board& board, const Pieces& pieces, Cell direction) {
    Move move;
    move.direction = direction;
    move.playerFrom = pieces.player;
    move.playerTo = pieces.player + direction;
    const int box = BoxAt(pieces, move.playerTo);
    if (box >= 0) {
        const Cell beyond = move.playerTo + direction;
        // The kind is still Refused here. Since CanMove also rejects a cell with a box, two boxes
        // in a row cannot be pushed.
        if (!CanMove(board, pieces, beyond)) return move;
        move.kind = MoveKind::Push;
        move.box = box;
        move.boxFrom = move.playerTo;
        move.boxTo = beyond;
        // A box pushed from one goal straight onto another does not count as arriving.
        move.arrives = board.FloorAt(move.boxFrom) != BoxPuzClassData::CHAR_GOAL &&
                       board.FloorAt(move.boxTo) == BoxPuzClassData::CHAR_GOAL;
        return move;
    }
    if (CanMove(board, pieces, move.playerTo)) move.kind = MoveKind::Walk;
    return move;
}

void ApplyMove(Pieces& pieces, const Move& move) {
    // A restart carries player cells too, but no box cells, so it must not be applied as if it
    // were a walk.
    if (move.kind != MoveKind::Walk && move.kind != MoveKind::Push) return;
    pieces.player = move.playerTo;
    if (move.kind == MoveKind::Push) pieces.boxes[static_cast<std::size_t>(move.box)] = move.boxTo;
}

// Right only for the latest move on the pieces, since it puts back the recorded cells without
// checking them.
void RevertMove(Pieces& pieces, const Move& move) {
    if (move.kind != MoveKind::Walk && move.kind != MoveKind::Push) return;
    pieces.player = move.playerFrom;
    if (move.kind == MoveKind::Push)
        pieces.boxes[static_cast<std::size_t>(move.box)] = move.boxFrom;
}

// True for an empty box list as well; BuildLevel turns such levels down.
bool IsWon(const Board& board, const Pieces& pieces) {
    return std::all_of(pieces.boxes.begin(), pieces.boxes.end(), [&](Cell c) {
        return board.Inside(c) && board.FloorAt(c) == BoxPuzClassData::CHAR_GOAL;
    });
}

PlayState StartPlay(const Pieces& start) {
    PlayState state;
    state.pieces = start;
    state.start = start;
    return state;
}

namespace {

// A new move ends the moves taken back, and with them the restarts among them.
void DropTakenBack(PlayState& state) {
    state.history.resize(state.applied);
    // The last restart still in the history tells how many snapshots to keep: for walk, restart 0,
    // walk, restart 1 with three moves applied, `kept` is 1.
    std::size_t kept = 0;
    for (const Move& m : state.history)
        if (m.kind == MoveKind::Restart) kept = static_cast<std::size_t>(m.restart) + 1;
    state.restarts.resize(kept);
}

void Record(PlayState& state, const Move& move) {
    DropTakenBack(state);
    state.history.push_back(move);
    state.applied = state.history.size();
}

}  // namespace

bool Restart(PlayState& state) {
    // Both parts count: a player who walked away and back stands at the start but has steps, so a
    // restart is still made.
    if (state.step == 0 && state.pieces == state.start) return false;
    // Dropped before the index is taken below, or the new restart would be numbered after
    // snapshots that are about to go.
    DropTakenBack(state);
    Move move;
    move.kind = MoveKind::Restart;
    move.playerFrom = state.pieces.player;
    move.playerTo = state.start.player;
    move.restart = static_cast<int>(state.restarts.size());
    Record(state, move);
    // Pushed after Record, whose trimming would remove a snapshot that has no move in the history
    // yet, and before the pieces are overwritten.
    state.restarts.push_back({state.pieces, state.step});
    state.pieces = state.start;
    state.step = 0;
    return true;
}

Move TryMove(const Board& board, PlayState& state, int x, int y) {
    const std::optional<Cell> direction = MoveDirection(x, y);
    if (!direction) return Move{};
    Move move = PlanMove(board, state.pieces, *direction);
    if (!move.Accepted()) return move;
    ApplyMove(state.pieces, move);
    ++state.step;
    Record(state, move);
    return move;
}

std::optional<Move> Undo(PlayState& state) {
    if (state.applied == 0) return std::nullopt;
    // Only the mark moves back; the entry stays in the history for Redo.
    const Move move = state.history[--state.applied];
    if (move.kind == MoveKind::Restart) {
        const Restarted& left = state.restarts[static_cast<std::size_t>(move.restart)];
        state.pieces = left.before;
        state.step = left.stepBefore;
        return move;
    }
    RevertMove(state.pieces, move);
    --state.step;
    return move;
}

std::vector<Cell> SortedBoxes(const Pieces& pieces) {
    // Sorts a copy, because recorded moves refer to boxes by index. Cell's own ordering compares x
    // first, so reading order needs its own comparison.
    std::vector<Cell> boxes = pieces.boxes;
    std::sort(boxes.begin(), boxes.end(),
              [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return boxes;
}

}  // namespace lumo::box

namespace lumo::box {

std::optional<Move> Redo(PlayState& state) {
    if (state.applied >= state.history.size()) return std::nullopt;
    // Needs no new planning: the pieces stand as they did when this move was first made.
    const Move move = state.history[state.applied++];
    if (move.kind == MoveKind::Restart) {
        state.pieces = state.start;
        state.step = 0;
        return move;
    }
    ApplyMove(state.pieces, move);
    ++state.step;
    return move;
}

}  // namespace lumo::box
