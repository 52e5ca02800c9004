// The scene's fill palette stays readable without hue: every two colours differ clearly in
// lightness (CIE L*), also when an unselected palette button darkens them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/fill/fill_palette.h"
#include "game/scene/fill_game_scene.h"

namespace lumo {
namespace {

// Undoes the sRGB transfer curve, which is linear near black and a power curve above it, because
// luminance may only be summed from linear light.
double Linear(float channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white has y = 1 and lightness 100, while black gives 0. Alpha is
// ignored.
double Lightness(engine::Color c) {
    const double y = 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
    const double f = y > 216.0 / 24389.0 ? std::cbrt(y) : (24389.0 / 27.0 * y + 16) / 116;
    return 116 * f - 16;
}

// After sorting, the smallest gap must lie between neighbours, so one pass is enough. It starts at
// 100, the whole range of L*, which is also the result for fewer than two colours.
double SmallestLightnessGap(std::vector<double> lightness) {
    std::sort(lightness.begin(), lightness.end());
    double gap = 100;
    for (std::size_t i = 1; i < lightness.size(); ++i)
        gap = std::min(gap, lightness[i] - lightness[i - 1]);
    return gap;
}

TEST(FillPaletteLightness, NinePlayableColoursAfterTheHole) {
    EXPECT_EQ(FillGamePalette().size(), 10u);
}

TEST(FillPaletteLightness, ColoursDifferInLightness) {
    std::vector<engine::Color> colors = FillGamePalette();
    std::vector<double> lightness;
    // Starts at 1 because entry 0 stands for the hole.
    for (std::size_t i = 1; i < colors.size(); ++i) lightness.push_back(Lightness(colors[i]));
    EXPECT_GE(SmallestLightnessGap(lightness), 7.0);
}

// Halving the channels draws the colours closer together, hence a lower limit than for the full
// palette.
TEST(FillPaletteLightness, DarkenedButtonsStillDifferInLightness) {
    std::vector<engine::Color> colors = FillGamePalette();
    std::vector<double> lightness;
    for (std::size_t i = 1; i < colors.size(); ++i)
        lightness.push_back(Lightness(fill::DarkenedSwatch(colors[i])));
    EXPECT_GE(SmallestLightnessGap(lightness), 3.0);
}

}  // namespace
}  // namespace lumo
