// The one rule every renderer's UpdateTexture keeps: a region is taken only when it lies wholly
// inside the texture and has texels, checked so that no sum can wrap round.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "engine/platform/platform.h"

namespace {

using engine::platform::RegionInside;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct RegionCase {
    std::string name;
    int x, y, w, h;
    bool inside;  // in a texture of 8 x 4 texels
};

void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << c.name;
}

class TextureRegion : public testing::TestWithParam<RegionCase> {};

TEST_P(TextureRegion, IsTakenOnlyWhollyInsideTheTexture) {
    const RegionCase& c = GetParam();
    EXPECT_EQ(RegionInside({8, 4}, c.x, c.y, c.w, c.h), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Regions, TextureRegion,
                         testing::Values(RegionCase{"whole", 0, 0, 8, 4, true},
                                         RegionCase{"last_texel", 7, 3, 1, 1, true},
                                         RegionCase{"one_past_the_right", 7, 0, 2, 1, false},
                                         RegionCase{"one_past_the_bottom", 0, 3, 1, 2, false},
                                         RegionCase{"starts_right_of_it", 8, 0, 1, 1, false},
                                         RegionCase{"starts_below_it", 0, 4, 1, 1, false},
                                         RegionCase{"left_of_it", -1, 0, 2, 2, false},
                                         RegionCase{"above_it", 0, -1, 2, 2, false},
                                         RegionCase{"no_width", 2, 1, 0, 1, false},
                                         RegionCase{"no_height", 2, 1, 1, 0, false},
                                         RegionCase{"negative_width", 4, 1, -2, 1, false},
                                         RegionCase{"negative_height", 4, 3, 1, -2, false},
                                         // x + w and y + h would wrap round to small numbers.
                                         RegionCase{"width_wraps", 2, 0, kMax - 1, 1, false},
                                         RegionCase{"height_wraps", 0, 2, 1, kMax - 1, false},
                                         RegionCase{"far_right", kMax, 0, 1, 1, false},
                                         RegionCase{"far_left", kMin, 0, 1, 1, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
