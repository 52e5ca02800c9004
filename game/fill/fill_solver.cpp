#include "game/fill/fill_solver.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "game/fill/fill_rules.h"

namespace lumo::fill {
namespace {

// The board cut into its 4-connected regions of one colour (holes belong to none).
struct Regions {
    std::vector<int> regionOf;              // per cell, -1 for a hole
    std::vector<int> firstCell;             // per region, one of its cells
    std::vector<int> color;                 // per region
    std::vector<std::vector<int>> touches;  // per region, the regions next to it
};

Regions FindRegions(const std::vector<int>& board, int width, int height) {
    Regions r;
    r.regionOf.assign(board.size(), -1);
    std::vector<int> stack;
    for (int start = 0; start < static_cast<int>(board.size()); ++start) {
        if (board[static_cast<std::size_t>(start)] == kHole) continue;
        if (r.regionOf[static_cast<std::size_t>(start)] >= 0) continue;
        const int id = static_cast<int>(r.firstCell.size());
        const int c = board[static_cast<std::size_t>(start)];
        r.firstCell.push_back(start);
        r.color.push_back(c);
        r.regionOf[static_cast<std::size_t>(start)] = id;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            for (int next : NeighbourCells(cell, width, height)) {
                const auto n = static_cast<std::size_t>(next);
                if (board[n] != c || r.regionOf[n] >= 0) continue;
                r.regionOf[n] = id;
                stack.push_back(next);
            }
        }
    }
    r.touches.resize(r.firstCell.size());
    for (int cell = 0; cell < static_cast<int>(board.size()); ++cell) {
        const int a = r.regionOf[static_cast<std::size_t>(cell)];
        if (a < 0) continue;
        for (int next : NeighbourCells(cell, width, height)) {
            const int b = r.regionOf[static_cast<std::size_t>(next)];
            if (b < 0 || b == a) continue;
            auto& list = r.touches[static_cast<std::size_t>(a)];
            if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
        }
    }
    return r;
}

// The fewest fills that can still win from a board with these regions (never more than the
// truth). Holes can split a board into parts that never meet; each part is bounded alone and
// the parts' colour needs are shared, so the larger bound of the two counts.
int LowerBound(const Regions& r, int finalColor) {
    std::vector<int> colorsLeft;
    for (int c : r.color)
        if (c != finalColor &&
            std::find(colorsLeft.begin(), colorsLeft.end(), c) == colorsLeft.end())
            colorsLeft.push_back(c);
    int bound = static_cast<int>(colorsLeft.size());

    // Eccentricities by breadth-first search from every region.
    const std::size_t n = r.color.size();
    std::vector<int> dist(n);
    std::vector<int> queue;
    for (std::size_t from = 0; from < n; ++from) {
        std::fill(dist.begin(), dist.end(), -1);
        dist[from] = 0;
        queue.assign(1, static_cast<int>(from));
        int farthest = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const auto a = static_cast<std::size_t>(queue[head]);
            farthest = std::max(farthest, dist[a]);
            for (int b : r.touches[a]) {
                if (dist[static_cast<std::size_t>(b)] >= 0) continue;
                dist[static_cast<std::size_t>(b)] = dist[a] + 1;
                queue.push_back(b);
            }
        }
        // A region of a wrong colour that is farthest still needs its own fill, which the
        // diameter bound below does not count when the path ends on it.
        bound = std::max(bound, (farthest + 1) / 2);
    }
    return bound;
}

class Search {
  public:
    Search(int width, int height, int finalColor, const std::vector<int>& palette,
           const FillSolveLimits& limits)
        : width_(width),
          height_(height),
          finalColor_(finalColor),
          palette_(palette),
          limits_(limits) {}

    // True when a win within `budget` fills exists from `board`; the fills are in `path_`.
    bool Within(const std::vector<int>& board, int budget) {
        if (stopped_) return false;
        ++nodes_;
        if (nodes_ >= limits_.maxNodes ||
            // Asked often enough that a hint's time bound is kept to within a few milliseconds.
            ((nodes_ & 0xFF) == 0 && limits_.stop && limits_.stop())) {
            stopped_ = true;
            return false;
        }
        if (JudgeBoard(board, finalColor_, 1) == FillOutcome::Win) return true;
        if (budget <= 0) return false;
        const Regions regions = FindRegions(board, width_, height_);
        if (LowerBound(regions, finalColor_) > budget) return false;

        // A board already searched with at least this budget cannot win now either.
        std::string key(board.begin(), board.end());
        auto seen = failedWith_.find(key);
        if (seen != failedWith_.end() && seen->second >= budget) return false;

        for (std::size_t region = 0; region < regions.color.size(); ++region) {
            for (int c : palette_) {
                if (!ClickStartsFill(regions.color[region], c)) continue;
                const FillMove move{regions.firstCell[region], c};
                path_.push_back(move);
                if (Within(ApplyFill(board, width_, height_, move), budget - 1)) return true;
                path_.pop_back();
                if (stopped_) return false;
            }
        }
        if (failedWith_.size() > kMaxRemembered) failedWith_.clear();
        failedWith_[std::move(key)] = budget;
        return false;
    }

    std::vector<FillMove> path_;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;

  private:
    static constexpr std::size_t kMaxRemembered = 2'000'000;
    int width_, height_, finalColor_;
    const std::vector<int>& palette_;
    const FillSolveLimits& limits_;
    std::unordered_map<std::string, int> failedWith_;
};

}  // namespace

std::vector<int> ApplyFill(const std::vector<int>& board, int width, int height, FillMove move) {
    std::vector<int> next = board;
    for (const auto& wave : SpreadWaves(board, width, height, move.cell))
        for (int cell : wave) next[static_cast<std::size_t>(cell)] = move.color;
    return next;
}

FillSolveResult SolveFillBoard(const std::vector<int>& board, int width, int height, int finalColor,
                               const std::vector<int>& palette, const FillSolveLimits& limits) {
    FillSolveResult result;
    const bool finalOnPalette =
        std::find(palette.begin(), palette.end(), finalColor) != palette.end();
    const bool alreadyWon = JudgeBoard(board, finalColor, 1) == FillOutcome::Win;
    if (!alreadyWon && !finalOnPalette) {
        result.status = FillSolveStatus::Unwinnable;
        return result;
    }
    // With the final colour on the palette a win always exists: fill wrong regions with it one by
    // one until none is left.
    Search search(width, height, finalColor, palette, limits);
    int budget = LowerBound(FindRegions(board, width, height), finalColor);
    result.lowerBound = budget;
    for (; budget <= limits.maxDepth; ++budget) {
        result.lowerBound = budget;
        if (search.Within(board, budget)) {
            result.status = FillSolveStatus::Solved;
            result.moves = search.path_;
            break;
        }
        if (search.stopped_) break;
        result.lowerBound = budget + 1;  // every sequence of `budget` fills has been tried
    }
    result.nodes = search.nodes_;
    return result;
}

}  // namespace lumo::fill
