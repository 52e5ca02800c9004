/*
 * Works out, from plain board and colour values, which colours the palette offers and how faces
 * and symbols are tinted.
 */
#include "game/fill/fill_palette.h"

#include <algorithm>
#include <cstddef>

#include "game/fill/fill_rules.h"
#include "game/fill/palette_vision.h"

namespace lumo::fill {

// The linear search keeps first-appearance order: a grid of 0, 3, 1, 3 gives 3, 1.
std::vector<int> PaletteFromGrid(const std::vector<int>& grid) {
    std::vector<int> palette;
    for (int color : grid)
        if (color != kHole && std::find(palette.begin(), palette.end(), color) == palette.end())
            palette.push_back(color);
    return palette;
}

engine::Color DarkenedSwatch(engine::Color color) {
    constexpr float kBlend = 0.5f;
    // A red of 0.8 becomes 0.4, and an alpha of 0.5 becomes 0.75.
    return {color.r * (1 - kBlend), color.g * (1 - kBlend), color.b * (1 - kBlend),
            color.a + (1 - color.a) * kBlend};
}

engine::Color PaletteColor(const std::vector<engine::Color>& colors, int index) {
    // Negative indices are turned away before the cast to size_t would make them huge.
    if (index < 0 || index >= static_cast<int>(colors.size())) return engine::Color::White();
    return colors[static_cast<std::size_t>(index)];
}

engine::Color SymbolTint(engine::Color face) {
    constexpr double kLightFace = 55;  // L*: above it a dark symbol reads better
    return ToLab(face).l > kLightFace ? engine::Color::Hex(0x0f0e17, 0.85f)
                                      : engine::Color::Hex(0xfbf8ec, 0.9f);
}

}  // namespace lumo::fill
