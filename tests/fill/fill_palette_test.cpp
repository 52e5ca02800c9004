/*
 * Checks the palette helpers on small values: which colours a board offers and in what order, how
 * a swatch is darkened, and what an index outside the palette gives.
 */
#include "game/fill/fill_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo::fill {
namespace {

TEST(FillPaletteColours, ColoursInOrderOfFirstAppearanceWithoutHoles) {
    // 3 comes first, the hole is skipped, then 1 and 2 follow; the repeats add nothing.
    EXPECT_EQ(PaletteFromGrid({3, 0, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(PaletteFromGrid({0, 0}), (std::vector<int>{}));
    EXPECT_EQ(PaletteFromGrid({9, 9, 9}), (std::vector<int>{9}));
}

TEST(FillPaletteColours, DarkeningHalvesColourAndMovesAlphaHalfwayToOpaque) {
    engine::Color d = DarkenedSwatch({0.8f, 0.4f, 1.0f, 0.5f});
    EXPECT_FLOAT_EQ(d.r, 0.4f);
    EXPECT_FLOAT_EQ(d.g, 0.2f);
    EXPECT_FLOAT_EQ(d.b, 0.5f);
    // Halfway from 0.5 to 1 is 0.75, so an opaque swatch stays opaque.
    EXPECT_FLOAT_EQ(d.a, 0.75f);
    EXPECT_FLOAT_EQ(DarkenedSwatch({1, 1, 1, 1}).a, 1.0f);
    EXPECT_FLOAT_EQ(DarkenedSwatch({1, 1, 1, 0}).a, 0.5f);
}

TEST(FillPaletteColours, MissingIndexIsWhite) {
    const std::vector<engine::Color> colors{{0, 0, 0, 1}, {1, 0, 0, 1}};
    EXPECT_EQ(PaletteColor(colors, 1), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(PaletteColor(colors, 2), engine::Color::White());
    EXPECT_EQ(PaletteColor(colors, -1), engine::Color::White());
    EXPECT_EQ(PaletteColor({}, 0), engine::Color::White());
}

}  // namespace
}  // namespace lumo::fill
