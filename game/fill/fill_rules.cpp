/*
 * Decides what a click does to a board and whether a level can be played, without keeping any
 * state between calls. ClickStartsFill tells whether a click counts, SpreadWaves lists the cells
 * it reaches, and JudgeBoard gives the verdict on the recoloured board. SpreadWaves only reads the
 * board, so recolouring is left to the caller. UnplayableReason checks a level's data against the
 * palette size before play.
 */
#include "game/fill/fill_rules.h"

#include <algorithm>
#include <cstddef>

#include "game/fill/fill_game_class_data.h"

namespace lumo::fill {

std::vector<int> NeighbourCells(int index, int width, int height) {
    std::vector<int> out;
    if (width <= 0 || height <= 0 || index < 0 || index >= width * height) return out;
    const int column = index % width;
    const int row = index / width;
    for (auto [dx, dy] : kNeighbourOffsets) {
        int c = column + dx;
        int r = row + dy;
        if (c >= 0 && c < width && r >= 0 && r < height) out.push_back(c + r * width);
    }
    return out;
}

void SpreadWaves(const std::vector<int>& board, int width, int height, int start,
                 std::vector<std::vector<int>>& waves, SpreadScratch& scratch) {
    waves.clear();
    const int cells = width > 0 && height > 0 ? width * height : 0;
    // Also turns away a board shorter than width * height, since the search indexes up to that
    // count. The waves are already cleared, so the caller sees none.
    if (start < 0 || start >= cells || static_cast<int>(board.size()) < cells) return;
    const int original = board[static_cast<std::size_t>(start)];
    if (original == kHole) return;

    // Clears the marks of an earlier fill while reusing the storage; the size may differ from the
    // last board's.
    scratch.visited.assign(static_cast<std::size_t>(cells), 0);
    scratch.queue.clear();
    scratch.queue.push_back(start);
    scratch.visited[static_cast<std::size_t>(start)] = 1;
    // The queue holds every reached cell in order; a wave is the stretch added by the wave
    // before it, so nothing is copied between waves.
    std::size_t waveBegin = 0;
    while (waveBegin < scratch.queue.size()) {
        // Fixed before the loop, because the cells pushed below belong to the next wave. The loop
        // uses indices since a growing queue can move its storage and invalidate iterators.
        const std::size_t waveEnd = scratch.queue.size();
        waves.emplace_back(scratch.queue.begin() + static_cast<std::ptrdiff_t>(waveBegin),
                           scratch.queue.begin() + static_cast<std::ptrdiff_t>(waveEnd));
        for (std::size_t i = waveBegin; i < waveEnd; ++i) {
            const int index = scratch.queue[i];
            const int column = index % width;
            const int row = index / width;
            for (auto [dx, dy] : kNeighbourOffsets) {
                const int c = column + dx;
                const int r = row + dy;
                if (c < 0 || c >= width || r < 0 || r >= height) continue;
                // Column and row were checked separately, so edges do not join: at width 3, cell 2
                // never reaches cell 3 as its right neighbour.
                const auto n = static_cast<std::size_t>(c + r * width);
                if (scratch.visited[n] || board[n] != original) continue;
                // Marked when queued, not when handled, so a cell next to two cells of one wave
                // enters the queue once.
                scratch.visited[n] = 1;
                scratch.queue.push_back(static_cast<int>(n));
            }
        }
        waveBegin = waveEnd;
    }
}

std::vector<std::vector<int>> SpreadWaves(const std::vector<int>& board, int width, int height,
                                          int start) {
    std::vector<std::vector<int>> waves;
    SpreadScratch scratch;
    SpreadWaves(board, width, height, start, waves, scratch);
    return waves;
}

double NextWaveSeconds(double current) {
    // Starting from 0.25 the waves last 0.225, 0.2 and so on to 0.1; the next would be 0.075 and
    // is held at 0.08.
    return std::max(kShortestWaveSeconds, current - kWaveShrinkSeconds);
}

bool ClickStartsFill(int cellColor, int selectedColor) {
    return cellColor != kHole && cellColor != selectedColor;
}

FillOutcome JudgeBoard(const std::vector<int>& board, int finalColorIndex, int remainStep) {
    // The first playable cell of another colour settles it, and the steps matter only then. A
    // board with no such cell is a win, even when it is empty or all holes.
    for (int color : board) {
        if (color == kHole || color == finalColorIndex) continue;
        return remainStep <= 0 ? FillOutcome::Lose : FillOutcome::Continue;
    }
    return FillOutcome::Win;
}

int WrapLevelIndex(int index, int count) {
    if (count <= 0) return 0;
    // In C++ the remainder takes the sign of the index: with 5 levels, -1 gives -1 and then 4,
    // while -5 gives 0 and needs no shift.
    int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

std::optional<std::string> UnplayableReason(const FillGameClassData& level, int paletteSize) {
    bool playable = false;
    for (std::size_t k = 0; k < level.gridData.size(); ++k) {
        int color = level.gridData[k];
        if (color == kHole) continue;
        playable = true;
        // Index 0 is the hole, so a palette of size 5 offers colours 1 to 4 and a 5 is refused.
        if (color >= paletteSize)
            return "cell " + std::to_string(k) + " uses colour " + std::to_string(color) +
                   ", the palette has colours 1 to " + std::to_string(paletteSize - 1);
    }
    if (!playable) return "the board has no playable cell";
    if (level.finalColorIndex <= kHole || level.finalColorIndex >= paletteSize)
        return "the final colour " + std::to_string(level.finalColorIndex) +
               " is not in the palette (colours 1 to " + std::to_string(paletteSize - 1) +
               "), so the level can never be won";
    // A fill needs a cell of another colour than the picked one, and a level ends only after a
    // fill: a board of one colour can never end, won or lost.
    const auto firstColour = std::find_if(level.gridData.begin(), level.gridData.end(),
                                          [](int color) { return color != kHole; });
    // Dereferencing firstColour relies on the playable check above: a board of holes has already
    // returned, so the search found a cell.
    const bool oneColour =
        std::all_of(level.gridData.begin(), level.gridData.end(),
                    [first = *firstColour](int color) { return color == kHole || color == first; });
    if (oneColour) return "the board is already one colour, so no fill can start and it never ends";
    return std::nullopt;
}

}  // namespace lumo::fill
