#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

using engine::Random;

template <typename Draw>
std::vector<decltype(std::declval<Draw>()())> Draws(int count, Draw draw) {
    std::vector<decltype(draw())> values;
    for (int i = 0; i < count; ++i) values.push_back(draw());
    return values;
}

// The reference C implementation's demo seeds with (42, 54) and prints these;
// matching them shows the generator is PCG32 and not a lookalike.
TEST(RandomTest, MatchesThePublishedPcg32Output) {
    Random random(42, 54);
    const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    EXPECT_EQ(Draws(6, [&] { return random.NextU32(); }), expected);
}

// Pinned from a first run: a change here means saved replays and seeded
// headless runs would play out differently.
TEST(RandomTest, PinnedFirstDrawsOfEachKind) {
    Random ints(12345);
    EXPECT_EQ(Draws(10, [&] { return ints.Range(0, 100); }),
              (std::vector<int>{69, 8, 25, 97, 9, 52, 21, 99, 33, 73}));
    Random units(2024);
    EXPECT_EQ(Draws(4, [&] { return units.Value(); }),
              (std::vector<float>{0.68181932f, 0.366606623f, 0.86004889f, 0.115474172f}));
    Random floats(7);
    EXPECT_EQ(Draws(4, [&] { return floats.Range(-2.5f, 10.0f); }),
              (std::vector<float>{5.52397251f, 2.78306913f, -1.25263858f, 6.45508337f}));
}

TEST(RandomTest, SameSeedGivesSameSequenceAndSeedRestarts) {
    Random a(99);
    Random b(99);
    const auto first = Draws(50, [&] { return a.Range(-1000, 1000); });
    EXPECT_EQ(first, Draws(50, [&] { return b.Range(-1000, 1000); }));
    a.Seed(99);
    EXPECT_EQ(first, Draws(50, [&] { return a.Range(-1000, 1000); }));
    Random other(100);
    EXPECT_NE(first, Draws(50, [&] { return other.Range(-1000, 1000); }));
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesMinWithoutDrawing) {
    Random random(1);
    Random untouched(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(7, 8), 7);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(3.0f, -1.0f), 3.0f);
    // Only Range(7, 8) drew a number; the rest left the sequence alone.
    untouched.NextU32();
    EXPECT_EQ(random.NextU32(), untouched.NextU32());
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

// A span of 3 * 2^30 is where plain modulo is at its worst: the lowest third
// of the span would come up half the time instead of a third.
TEST(RandomTest, IntRangeHasNoModuloBias) {
    Random random(11);
    const int low = INT_MIN;
    const int high = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + 3 * (1LL << 30));
    const int lowestThirdEnd = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + (1LL << 30));
    const int draws = 6000;
    int inLowestThird = 0;
    for (int i = 0; i < draws; ++i) {
        if (random.Range(low, high) < lowestThirdEnd) ++inLowestThird;
    }
    // Unbiased: about 2000 (sd ~37); biased: about 3000.
    EXPECT_NEAR(inLowestThird, draws / 3, 200);
}

TEST(RandomTest, FloatDrawsStayInTheirInclusiveBounds) {
    Random random(5);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        lowest = std::min(lowest, unit);
        highest = std::max(highest, unit);
        const float ranged = random.Range(-0.5f, 0.25f);
        ASSERT_GE(ranged, -0.5f);
        ASSERT_LE(ranged, 0.25f);
    }
    // Spread over the whole interval, not bunched in part of it.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

}  // namespace
