#pragma once
// The palette side of the fill game as plain functions: which colours a level offers and in
// which order, how an unselected button is darkened, and the colour an index is drawn with.

#include <vector>

#include "engine/core/math.h"

namespace lumo::fill {

// The distinct playable colours of a board in order of first appearance in reading order
// (holes left out): the palette's buttons, left to right.
std::vector<int> PaletteFromGrid(const std::vector<int>& grid);

// An unselected button: the colour blended halfway toward opaque black, so red, green and blue
// are halved and a semi-transparent colour becomes more opaque (alpha a -> a + (1 - a) / 2).
engine::Color DarkenedSwatch(engine::Color color);

// The colour of index `index`; opaque white for an index the palette does not have, so that a
// level using a missing colour still shows (and offers) a cell instead of failing.
engine::Color PaletteColor(const std::vector<engine::Color>& colors, int index);

// The colour a symbol is drawn in over a face of colour `face`: near-black over light faces,
// near-white over dark ones, so it stands out on every colour of the palette.
engine::Color SymbolTint(engine::Color face);

}  // namespace lumo::fill
