// The palette seen by players who see colour differently: the simulation keeps what it must
// (greys stay grey, a protanope cannot tell red from green), the clash finder names the pairs
// too close under a vision, and the game's own palette keeps every pair at least ΔE 10 apart.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/fill/palette_vision.h"
#include "game/scene/fill_game_scene.h"
#include "tests/support/param_names.h"

namespace lumo::fill {
namespace {

TEST(PaletteVision, LabOfWhiteBlackAndAPrimary) {
    EXPECT_NEAR(ToLab(engine::Color::White()).l, 100, 0.01);
    EXPECT_NEAR(ToLab(engine::Color::White()).a, 0, 0.01);
    EXPECT_NEAR(ToLab(engine::Color::Black()).l, 0, 0.01);
    // sRGB red: L* 53.24, a* 80.09, b* 67.20 (the published values).
    const Lab red = ToLab({1, 0, 0});
    EXPECT_NEAR(red.l, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.05);
    EXPECT_NEAR(red.b, 67.20, 0.05);
}

TEST(PaletteVision, GreysLookTheSameToEveryVision) {
    const engine::Color grey{0.5f, 0.5f, 0.5f};
    for (Vision vision : kEveryVision)
        EXPECT_LT(DeltaE76(ToLab(grey), ToLab(SeenAs(grey, vision))), 1.0) << VisionName(vision);
}

struct ClashCase {
    const char* name;
    engine::Color first, second;
    std::vector<Vision> clashesUnder;
};
void PrintTo(const ClashCase& c, std::ostream* out) {
    *out << c.name;
}

class ColourPairs : public ::testing::TestWithParam<ClashCase> {};

TEST_P(ColourPairs, ClashExactlyUnderTheVisionsThatConfuseThem) {
    const ClashCase& c = GetParam();
    const std::vector<engine::Color> palette = {engine::Color::Black(), c.first, c.second};
    std::vector<Vision> found;
    for (const ColourClash& clash : ClashingColours(palette, {1, 2}, kMinPaletteDeltaE)) {
        EXPECT_EQ(clash.first, 1);
        EXPECT_EQ(clash.second, 2);
        EXPECT_LT(clash.deltaE, kMinPaletteDeltaE);
        found.push_back(clash.vision);
    }
    EXPECT_EQ(found, c.clashesUnder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourPairs,
    ::testing::Values(ClashCase{"the same colour twice",
                                engine::Color::Hex(0x3366cc),
                                engine::Color::Hex(0x3366cc),
                                {Vision::Ordinary, Vision::Protan, Vision::Deutan, Vision::Tritan,
                                 Vision::Greyscale}},
                      // An orange and an olive of one lightness: apart to ordinary eyes, alike to
                      // red-green blindness and in greyscale, told apart by a tritanope.
                      ClashCase{"orange and olive of one lightness",
                                engine::Color::Hex(0xd16415),
                                engine::Color::Hex(0x838605),
                                {Vision::Protan, Vision::Deutan, Vision::Greyscale}},
                      ClashCase{
                          "black and white", engine::Color::Black(), engine::Color::White(), {}}),
    test::ByCaseName{});

TEST(PaletteVision, AnIndexThePaletteLacksIsLeftOut) {
    const std::vector<engine::Color> palette = {engine::Color::Black(), engine::Color::White()};
    EXPECT_TRUE(ClashingColours(palette, {1, 7, -1, 1}, kMinPaletteDeltaE).empty());
}

TEST(PaletteVision, TheGamesPaletteStaysApartUnderEveryVision) {
    const std::vector<engine::Color> palette = FillGamePalette();
    std::vector<int> playable;
    for (int k = 1; k < static_cast<int>(palette.size()); ++k) playable.push_back(k);
    for (const ColourClash& clash : ClashingColours(palette, playable, kMinPaletteDeltaE))
        ADD_FAILURE() << "colours " << clash.first << " and " << clash.second << " are "
                      << clash.deltaE << " apart in " << VisionName(clash.vision);
}

}  // namespace
}  // namespace lumo::fill
