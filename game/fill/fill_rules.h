#pragma once
// The rules of the colour-fill game as plain functions over a board of colour indices, so that
// they can be checked without a scene: which cells a fill reaches and in which waves, how long
// each wave lasts, when a board is won or lost, and which level an index stands for.
//
// A board is its colour indices in reading order (index = column + row * width); 0 is a hole.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumo {
class FillGameClassData;
}

namespace lumo::fill {

inline constexpr int kHole = 0;

// Neighbours are visited below, above, right, left (x the column step, y the row step with rows
// growing downward); the order decides the order of cells within a wave.
inline constexpr std::array<std::pair<int, int>, 4> kNeighbourOffsets{
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};

// The cells next to `index` inside the board, in kNeighbourOffsets order; holes included, no
// wrapping at the edges.
std::vector<int> NeighbourCells(int index, int width, int height);

// Reusable storage for SpreadWaves, so a caller filling often does not allocate each time.
struct SpreadScratch {
    std::vector<unsigned char> visited;
    std::vector<int> queue;
};

// The breadth-first waves in which a fill from `start` spreads: the first wave is the start
// cell alone, each next one the not yet reached cells of the start's colour next to the wave
// before. Together they are exactly the 4-connected region of the start's colour. A hole, or a
// start outside the board, gives no waves.
std::vector<std::vector<int>> SpreadWaves(const std::vector<int>& board, int width, int height,
                                          int start);
// The same into `waves` (cleared first), reusing `scratch`.
void SpreadWaves(const std::vector<int>& board, int width, int height, int start,
                 std::vector<std::vector<int>>& waves, SpreadScratch& scratch);

// Wave timing: the first wave lasts kFirstWaveSeconds, each next one kWaveShrinkSeconds less,
// never below kShortestWaveSeconds.
inline constexpr double kFirstWaveSeconds = 0.25;
inline constexpr double kWaveShrinkSeconds = 0.025;
inline constexpr double kShortestWaveSeconds = 0.08;
double NextWaveSeconds(double current);

// A click recolours only a playable cell that does not already have the picked colour; any
// other click costs no step.
bool ClickStartsFill(int cellColor, int selectedColor);

enum class FillOutcome { Continue, Win, Lose };
// After a fill: won when every playable cell has the final colour (this comes first, so the
// last step can win), lost when it does not and no steps are left, otherwise play goes on.
FillOutcome JudgeBoard(const std::vector<int>& board, int finalColorIndex, int remainStep);

// Level indices wrap both ways: -1 is the last level, `count` the first. `count` must be > 0.
int WrapLevelIndex(int index, int count);

// Why a parsed level cannot be played with a palette of `paletteSize` colours (index 0 is the
// hole), or nothing when it can: it needs at least one playable cell, every colour it uses and
// its final colour must exist in the palette, and its board must hold at least two colours (a
// level ends only after a fill, and one colour leaves nothing to fill).
std::optional<std::string> UnplayableReason(const FillGameClassData& level, int paletteSize);

}  // namespace lumo::fill
