#pragma once
// The rules of the box-pushing game as plain values and functions, so that the game, the tests
// and the level tools all judge a board the same way: which cells a piece may enter, what a
// walk or a push does, when a level is won, and how moves are taken back.
//
// Cells are (x, y) with row 0 at the top; a direction is a unit offset, so (0, -1) goes to the
// row above.

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
class BoxPuzClassData;
}

namespace lumo::box {

struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(Cell, Cell) = default;
    friend auto operator<=>(Cell, Cell) = default;
    friend Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
    friend Cell operator-(Cell a, Cell b) { return {a.x - b.x, a.y - b.y}; }
};

inline constexpr Cell kUp{0, -1};
inline constexpr Cell kDown{0, 1};
inline constexpr Cell kLeft{-1, 0};
inline constexpr Cell kRight{1, 0};

// The part of a level that never changes during play: its size and the floor character of
// every cell. The start cells of the player and the boxes are land.
struct Board {
    int width = 0;
    int height = 0;
    std::vector<char16_t> floor;  // cell (x, y) at x + y * width

    bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    // The key of a cell, as the game files its boxes under.
    int Key(Cell c) const { return c.x + c.y * width; }
    // The floor character at a cell inside the board.
    char16_t FloorAt(Cell c) const { return floor[static_cast<std::size_t>(Key(c))]; }
};

// Where the pieces stand. Boxes keep their creation order (reading order of the level's 'b'
// characters), so box k is always the same box.
struct Pieces {
    Cell player;
    std::vector<Cell> boxes;
    friend bool operator==(const Pieces&, const Pieces&) = default;
};

struct LevelStart {
    Board board;
    Pieces pieces;
};

// The board and start pieces of a parsed level, or why it cannot be played: it needs exactly
// one player and at least one box.
struct LevelBuild {
    std::optional<LevelStart> level;
    std::string problem;  // set when `level` is empty
};
LevelBuild BuildLevel(const BoxPuzClassData& data);

// Walls and cells without floor cannot be entered; every other character can, including
// characters the level format does not know and the code 0 of cells no row reached.
bool IsEnterableFloor(char16_t c);

// The index of the box standing on `c`, or -1.
int BoxAt(const Pieces& pieces, Cell c);

// Whether a piece may enter `c`: inside the board, enterable floor, no box on it.
bool CanMove(const Board& board, const Pieces& pieces, Cell c);

// The one-cell direction that an input (x, y) asks for: each part reduced to its sign, and a
// diagonal taken as its horizontal part. No direction for (0, 0).
std::optional<Cell> MoveDirection(int x, int y);

// A restart is a move of the attempt too, so that undo can take it back; PlanMove never makes one.
enum class MoveKind { Refused, Walk, Push, Restart };

// A move as planned against the pieces, with everything needed to show it, play its sounds and
// take it back.
struct Move {
    MoveKind kind = MoveKind::Refused;
    Cell direction;
    Cell playerFrom;
    Cell playerTo;
    int box = -1;  // the pushed box, for a push
    Cell boxFrom;
    Cell boxTo;
    bool arrives = false;  // a push that brings the box from off a goal onto one
    int restart = -1;      // a restart: its entry in PlayState::restarts

    bool Accepted() const { return kind != MoveKind::Refused; }
};

// What a step in `direction` would do: walk onto a free cell, push the box on the next cell
// when the cell beyond it can be entered, or nothing (a wall, an empty cell, the board's edge,
// or a box that is blocked, also by another box).
Move PlanMove(const Board& board, const Pieces& pieces, Cell direction);

// Puts a walk or a push on the pieces, or takes it back; anything else changes nothing.
void ApplyMove(Pieces& pieces, const Move& move);
void RevertMove(Pieces& pieces, const Move& move);

// Won when every box stands on a goal; free goals do not matter.
bool IsWon(const Board& board, const Pieces& pieces);

// What a restart left behind, so that undo can bring it back.
struct Restarted {
    Pieces before;
    int stepBefore = 0;
};

// One attempt at a level: the pieces, the step count and the moves made, oldest first. The
// first `applied` moves of `history` are on the board; any after them were taken back and stay
// until a new move replaces them, so that they could be made again. A restart puts the pieces
// back at `start` with no steps, and is one of the moves.
struct PlayState {
    Pieces pieces;
    int step = 0;
    std::vector<Move> history;
    std::size_t applied = 0;
    Pieces start;
    std::vector<Restarted> restarts;  // one per restart in `history`, in the same order

    // How many moves can be taken back.
    std::size_t UndoDepth() const { return applied; }
    // How many moves taken back can be made again.
    std::size_t RedoDepth() const { return history.size() - applied; }
};

PlayState StartPlay(const Pieces& start);

// Plans and, when accepted, makes the move the input (x, y) asks for: one step more and the
// move recorded. Returns the move; a refused move changes nothing.
Move TryMove(const Board& board, PlayState& state, int x, int y);

// Puts the pieces back at the start with no steps, as a move that undo can take back. Nothing
// happens (and false) when they already stand there with no steps.
bool Restart(PlayState& state);

// Takes back the last move on the board (the pieces return, one step less; a restart brings
// back the pieces and steps it left) and returns it, or nothing at the attempt's beginning.
std::optional<Move> Undo(PlayState& state);

// Makes again the latest move taken back (the pieces move on, one step more) and returns it, or
// nothing when there is none: a new move ends what could be made again.
std::optional<Move> Redo(PlayState& state);

// The boxes' cells in reading order, for comparing positions whatever the boxes' identities.
std::vector<Cell> SortedBoxes(const Pieces& pieces);

}  // namespace lumo::box
