#pragma once
// The proven fewest steps of the bundled levels, so that a win can tell the player they matched
// them without searching again. The rows live in bundled_optima.cpp, written by
// tools/make-optimum-table with the puzzles' own solvers. Each row carries a key of the board it
// was proven on: a level file changed since then finds no row instead of a wrong one.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace lumo {

class FillGameClassData;
class BoxPuzClassData;

struct LevelOptimum {
    std::string_view file;  // as the settings name it: "levels/box/box_1.txt"
    std::uint64_t boardKey;
    int fewestSteps;
};

std::span<const LevelOptimum> BundledOptima();

// What decides a level's fewest steps, and nothing else: for a fill level its cells and final
// colour, for a box level its size and characters. Texts, names and budgets do not count.
std::uint64_t FillBoardKey(const FillGameClassData& level);
std::uint64_t BoxBoardKey(const BoxPuzClassData& level);

// The proven fewest steps of the level read from `file` with that board, or nothing.
std::optional<int> BundledOptimum(std::string_view file, std::uint64_t boardKey);

}  // namespace lumo
