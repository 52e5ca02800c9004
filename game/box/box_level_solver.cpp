#include "game/box/box_level_solver.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_set>

#include "game/box/box_puz_class_data.h"

namespace lumo::box {

namespace {

constexpr std::array<Cell, 4> kDirections{kUp, kDown, kLeft, kRight};
constexpr int kNone = -1;

// The enterable cells numbered densely, with each one's neighbour in every direction.
struct FloorGraph {
    std::vector<int> indexOfKey;  // board key -> floor number, or kNone
    std::vector<Cell> cells;      // floor number -> cell
    std::vector<std::array<int, 4>> next;
    std::vector<bool> goal;
    std::vector<bool> live;  // a box here can still be brought to some goal

    explicit FloorGraph(const Board& board) {
        indexOfKey.assign(board.floor.size(), kNone);
        for (int y = 0; y < board.height; ++y)
            for (int x = 0; x < board.width; ++x)
                if (IsEnterableFloor(board.FloorAt({x, y}))) {
                    indexOfKey[static_cast<std::size_t>(board.Key({x, y}))] =
                        static_cast<int>(cells.size());
                    cells.push_back({x, y});
                    goal.push_back(board.FloorAt({x, y}) == BoxPuzClassData::CHAR_GOAL);
                }
        next.resize(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t d = 0; d < kDirections.size(); ++d)
                next[i][d] = At(board, cells[i] + kDirections[d]);
        FindLiveCells();
    }

    int At(const Board& board, Cell c) const {
        return board.Inside(c) ? indexOfKey[static_cast<std::size_t>(board.Key(c))] : kNone;
    }

    // Backwards from the goals: a box could have come to cell c from c - d if the player had
    // room to stand at c - 2d to push it.
    void FindLiveCells() {
        live.assign(cells.size(), false);
        std::vector<int> queue;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (goal[i]) {
                live[i] = true;
                queue.push_back(static_cast<int>(i));
            }
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const auto& around = next[static_cast<std::size_t>(queue[q])];
            for (std::size_t d = 0; d < kDirections.size(); ++d) {
                // Opposite directions sit in pairs: up/down, left/right.
                const std::size_t back = d ^ 1;
                const int from = around[back];
                if (from == kNone || live[static_cast<std::size_t>(from)]) continue;
                if (next[static_cast<std::size_t>(from)][back] == kNone) continue;
                live[static_cast<std::size_t>(from)] = true;
                queue.push_back(from);
            }
        }
    }
};

// A position packed into 64 bits: the player's floor number in the low byte, then the boxes'
// floor numbers in ascending order, a byte each.
using Key = std::uint64_t;

Key Pack(int player, std::vector<int>& boxes) {
    std::sort(boxes.begin(), boxes.end());
    Key key = static_cast<Key>(player);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        key |= static_cast<Key>(boxes[i]) << (8 * (i + 1));
    return key;
}

void Unpack(Key key, std::size_t boxCount, int& player, std::vector<int>& boxes) {
    player = static_cast<int>(key & 0xFF);
    boxes.resize(boxCount);
    for (std::size_t i = 0; i < boxCount; ++i)
        boxes[i] = static_cast<int>((key >> (8 * (i + 1))) & 0xFF);
}

}  // namespace

std::vector<Cell> BoxesThatCannotReachAGoal(const Board& board, const Pieces& start) {
    const FloorGraph graph(board);
    std::vector<Cell> stuck;
    for (Cell c : start.boxes) {
        const int at = graph.At(board, c);
        if (at == kNone || !graph.live[static_cast<std::size_t>(at)]) stuck.push_back(c);
    }
    return stuck;
}

SolveResult SolveBoxLevel(const Board& board, const Pieces& start, const SolveLimits& limits) {
    SolveResult result;
    if (IsWon(board, start)) {
        result.outcome = SolveOutcome::Solved;
        result.positions = 1;
        return result;
    }
    const FloorGraph graph(board);
    if (graph.cells.size() > kSolverMaxFloorCells || start.boxes.size() > kSolverMaxBoxes)
        return result;

    const int startPlayer = graph.At(board, start.player);
    std::vector<int> boxes;
    for (Cell c : start.boxes) boxes.push_back(graph.At(board, c));
    if (startPlayer == kNone || std::find(boxes.begin(), boxes.end(), kNone) != boxes.end())
        return result;  // pieces off the floor: not a position the game can reach
    for (int b : boxes)
        if (!graph.live[static_cast<std::size_t>(b)]) {
            result.outcome = SolveOutcome::Unsolvable;
            result.positions = 1;
            return result;
        }

    // Breadth first: the positions in the order they were found, each with the one it came
    // from and the direction that led to it.
    std::vector<Key> found{Pack(startPlayer, boxes)};
    std::vector<std::uint32_t> parent{0};
    std::vector<std::uint8_t> via{0};
    std::unordered_set<Key> seen{found.front()};
    const std::size_t boxCount = boxes.size();
    std::bitset<kSolverMaxFloorCells + 1> occupied;

    for (std::size_t at = 0; at < found.size(); ++at) {
        // Asked often enough that a hint's time bound is kept to within a millisecond or two.
        if ((at & 0xFF) == 0xFF && limits.stop && limits.stop()) {
            result.positions = found.size();
            return result;
        }
        int player = 0;
        Unpack(found[at], boxCount, player, boxes);
        occupied.reset();
        for (int b : boxes) occupied.set(static_cast<std::size_t>(b));

        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const int to = graph.next[static_cast<std::size_t>(player)][d];
            if (to == kNone) continue;
            std::vector<int> after = boxes;
            bool won = false;
            if (occupied.test(static_cast<std::size_t>(to))) {
                const int beyond = graph.next[static_cast<std::size_t>(to)][d];
                if (beyond == kNone || occupied.test(static_cast<std::size_t>(beyond)) ||
                    !graph.live[static_cast<std::size_t>(beyond)])
                    continue;
                *std::find(after.begin(), after.end(), to) = beyond;
                won = std::all_of(after.begin(), after.end(),
                                  [&](int b) { return graph.goal[static_cast<std::size_t>(b)]; });
            }
            const Key key = Pack(to, after);
            if (!seen.insert(key).second) continue;
            found.push_back(key);
            parent.push_back(static_cast<std::uint32_t>(at));
            via.push_back(static_cast<std::uint8_t>(d));
            if (won) {
                for (std::size_t k = found.size() - 1; k != 0; k = parent[k])
                    result.moves.push_back(kDirections[via[k]]);
                std::reverse(result.moves.begin(), result.moves.end());
                result.outcome = SolveOutcome::Solved;
                result.positions = found.size();
                return result;
            }
            if (found.size() >= limits.maxPositions) {
                result.positions = found.size();
                return result;
            }
        }
    }
    result.outcome = SolveOutcome::Unsolvable;
    result.positions = found.size();
    return result;
}

}  // namespace lumo::box
