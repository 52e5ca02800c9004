/*
 * Checks the easing curves as pure functions from progress to eased value. A table of expected
 * values drives the parameterized tests, which look at the quarter points, the exact ends,
 * clamping, and smoothness next to the ends. Separate tests cover properties that tie curves
 * together or belong to one of them: mirrored pairs, the height of the back overshoot, and NaN
 * input. The table must list the curves in the same order as kAllEases.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tests/support/param_names.h"

namespace engine {
namespace {

// The name labels the generated test and its failure output; the ease is what gets evaluated.
struct EaseCase {
    const char* name;
    Ease ease;
    std::array<float, 3> at;  // values at t = 0.25, 0.5, 0.75
};

// Worked out separately from the closed forms (in double precision).
constexpr EaseCase kEaseTable[] = {
    {"Linear", Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
    {"InSine", Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {"OutSine", Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {"InOutSine", Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {"InQuad", Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {"OutQuad", Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {"InOutQuad", Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {"InCubic", Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {"OutCubic", Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {"InOutCubic", Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {"InQuart", Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},
    {"OutQuart", Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
    {"InOutQuart", Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},
    {"InExpo", Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},
    {"OutExpo", Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
    {"InOutExpo", Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},
    {"InBack", Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {"OutBack", Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {"InOutBack", Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {"InElastic", Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {"OutElastic", Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {"InOutElastic", Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
    {"InBounce", Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {"OutBounce", Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {"InOutBounce", Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
};

// Guards the table itself: a curve added to kAllEases without a row here, or put in a different
// place, fails this test instead of going untested. The sizes are asserted first because the loop
// indexes both arrays.
TEST(EaseTest, TableCoversEveryEase) {
    ASSERT_EQ(std::size(kEaseTable), std::size(kAllEases));
    for (std::size_t i = 0; i < std::size(kAllEases); ++i) {
        EXPECT_EQ(kEaseTable[i].ease, kAllEases[i]) << "row " << i;
    }
}

// Lets GoogleTest print the curve's name instead of the bytes of the row.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

// The table is rounded to six decimals, which alone can be off by 5e-7, so the tolerance of 2e-6
// leaves only a little for float error in the curve.
TEST_P(EaseTableTest, MatchesCurveAtQuarters) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at[0], 2e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at[1], 2e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.at[2], 2e-6f);
}

// Uses exact equality because a finished tween must land on its end value, not near it. Progress
// outside 0 to 1 gives the nearest end, so 1.5 yields 1 even for curves that overshoot on the way.
TEST_P(EaseTableTest, EndsAreExactAndInputIsClamped) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
}

TEST_P(EaseTableTest, ContinuousNearTheEnds) {
    // Curves like expo only approach their ends in closed form; the exact
    // ends must not hide a jump.
    const Ease ease = GetParam().ease;
    // The usual in-expo form 2^(10t - 10) is still about 0.00098 at zero, so the limit of 2e-3
    // allows that small step but not a larger one.
    EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.0f, 2e-3f);
    EXPECT_NEAR(EaseValue(ease, 1 - 1e-4f), 1.0f, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseTableTest, ::testing::ValuesIn(kEaseTable),
                         lumo::test::ByCaseName{});

// Each out-curve is its in-curve played backward, and each in-out curve passes
// the middle at one half.
TEST(EaseTest, OutIsMirroredIn) {
    // For example, out-quad at 0.25 is 0.4375, and in-quad at 0.75 is 0.5625, which is 1 - 0.4375.
    constexpr std::pair<Ease, Ease> kPairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InExpo, Ease::OutExpo},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (auto [in, out] : kPairs) {
        // Samples run from 0.05 to about 0.95, so the ends, which are handled exactly elsewhere,
        // stay out of the comparison.
        for (float t = 0.05f; t < 1; t += 0.1f) {
            EXPECT_NEAR(EaseValue(out, t), 1 - EaseValue(in, 1 - t), 1e-5f)
                << "ease " << static_cast<int>(out) << " t " << t;
        }
    }
}

TEST(EaseTest, BackOvershootsByAboutTenPercent) {
    // 1.70158 is the constant that gives a 10% overshoot.
    float peak = 0;
    // The curve is flat at its peak, so a grid of 0.001 misses the true maximum by far less than
    // the tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

// NaN fails every ordered comparison, so it can slip through a simple clamp. It must come out as
// 0, or it would spread into the tweened property.
TEST(EaseTest, NanCountsAsStart) {
    EXPECT_EQ(EaseValue(Ease::OutQuad, std::nanf("")), 0.0f);
}

}  // namespace
}  // namespace engine
