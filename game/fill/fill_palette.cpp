#include "game/fill/fill_palette.h"

#include <algorithm>
#include <cstddef>

#include "game/fill/fill_rules.h"

namespace lumo::fill {

std::vector<int> PaletteFromGrid(const std::vector<int>& grid) {
    std::vector<int> palette;
    for (int color : grid)
        if (color != kHole && std::find(palette.begin(), palette.end(), color) == palette.end())
            palette.push_back(color);
    return palette;
}

engine::Color DarkenedSwatch(engine::Color color) {
    constexpr float kBlend = 0.5f;
    return {color.r * (1 - kBlend), color.g * (1 - kBlend), color.b * (1 - kBlend),
            color.a + (1 - color.a) * kBlend};
}

engine::Color PaletteColor(const std::vector<engine::Color>& colors, int index) {
    if (index < 0 || index >= static_cast<int>(colors.size())) return engine::Color::White();
    return colors[static_cast<std::size_t>(index)];
}

}  // namespace lumo::fill
