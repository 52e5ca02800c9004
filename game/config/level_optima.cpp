/*
 * Hashes the parts of a level that fix its solution, then looks up the proven step count by file
 * name and hash together.
 */
#include "game/config/level_optima.h"

#include "game/box/box_puz_class_data.h"
#include "game/fill/fill_game_class_data.h"

namespace lumo {

namespace {

// FNV-1a, 64 bits: stable across builds and machines, which the committed table needs.
struct BoardHash {
    std::uint64_t value = 14695981039346656037ull;
    void Add(std::uint64_t word) {
        // The bytes are taken by shifts, lowest first, so the machine's byte order does not change
        // the key.
        for (int byte = 0; byte < 8; ++byte) {
            value ^= (word >> (8 * byte)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

}  // namespace

std::uint64_t FillBoardKey(const FillGameClassData& level) {
    BoardHash hash;
    // The order of these words is part of the table's format: if it changes, the stored keys no
    // longer match until the table is written again.
    hash.Add(static_cast<std::uint64_t>(level.finalColorIndex));
    hash.Add(level.gridData.size());
    for (int cell : level.gridData) hash.Add(static_cast<std::uint64_t>(cell));
    return hash.value;
}

std::uint64_t BoxBoardKey(const BoxPuzClassData& level) {
    BoardHash hash;
    // The size goes in first, so 2 by 6 and 3 by 4 boards with the same characters feed different
    // words to the hash.
    hash.Add(static_cast<std::uint64_t>(level.width));
    hash.Add(static_cast<std::uint64_t>(level.height));
    for (char16_t c : level.gridData) hash.Add(c);
    return hash.value;
}

std::optional<int> BundledOptimum(std::string_view file, std::uint64_t boardKey) {
    for (const LevelOptimum& row : BundledOptima())
        if (row.file == file && row.boardKey == boardKey) return row.fewestSteps;
    return std::nullopt;
}

}  // namespace lumo
