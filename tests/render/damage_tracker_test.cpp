// Which tiles of the output a frame draws again: what changed, nothing more, nothing less.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/damage_tracker.h"

namespace lumo::test {
namespace {

using engine::DamageTracker;
using engine::PixelRect;

struct Draw {
    PixelRect bounds;
    std::uint64_t fingerprint;
};

// One frame of these draws on a 320 × 160 output (10 × 5 tiles).
void Frame(DamageTracker& damage, const std::vector<Draw>& draws, int w = 320, int h = 160) {
    damage.Begin(w, h);
    for (const Draw& d : draws) damage.Add(d.bounds, d.fingerprint);
    damage.Finish();
}

const std::vector<Draw> kScene = {
    {{0, 0, 320, 160}, 1}, {{40, 40, 20, 20}, 2}, {{200, 100, 50, 30}, 3}};

TEST(DamageTracker, TheFirstFrameAndANewSizeAreDrawnWhole) {
    DamageTracker damage;
    Frame(damage, kScene);
    EXPECT_TRUE(damage.Whole());
    Frame(damage, kScene);
    EXPECT_FALSE(damage.Whole());
    Frame(damage, kScene, 330, 160);
    EXPECT_TRUE(damage.Whole());
    Frame(damage, kScene, 330, 160);
    damage.Invalidate();
    Frame(damage, kScene, 330, 160);
    EXPECT_TRUE(damage.Whole());
}

struct ChangeCase {
    const char* name;
    std::vector<Draw> next;
    std::vector<PixelRect> rects;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class DamageTrackerChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DamageTrackerChange, RedrawsTheTilesWhoseDrawsDiffer) {
    DamageTracker damage;
    Frame(damage, kScene);
    Frame(damage, GetParam().next);
    ASSERT_FALSE(damage.Whole());
    EXPECT_EQ(damage.Rects(), GetParam().rects);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTrackerChange,
    ::testing::Values(
        ChangeCase{"nothing", kScene, {}},
        // The small quad got another colour: its one tile (32..64 both ways).
        ChangeCase{"one tile",
                   {{{0, 0, 320, 160}, 1}, {{40, 40, 20, 20}, 9}, {{200, 100, 50, 30}, 3}},
                   {{32, 32, 32, 32}}},
        // The same draws in another order can blend differently: the tiles they share change.
        ChangeCase{"order",
                   {{{40, 40, 20, 20}, 2}, {{0, 0, 320, 160}, 1}, {{200, 100, 50, 30}, 3}},
                   {{32, 32, 32, 32}}},
        // Draws that share no tile may swap places: no pixel can change.
        ChangeCase{
            "apart", {{{0, 0, 320, 160}, 1}, {{200, 100, 50, 30}, 3}, {{40, 40, 20, 20}, 2}}, {}},
        // Moved from its old tile to two new ones beside each other: the old one and one run.
        ChangeCase{"moved",
                   {{{0, 0, 320, 160}, 1}, {{70, 40, 40, 20}, 2}, {{200, 100, 50, 30}, 3}},
                   {{32, 32, 96, 32}}},
        // Two tiles one above the other become one rectangle.
        ChangeCase{"stacked",
                   {{{0, 0, 320, 160}, 1},
                    {{40, 40, 20, 20}, 2},
                    {{200, 100, 50, 30}, 3},
                    {{100, 10, 10, 40}, 4}},
                   {{96, 0, 32, 64}}},
        // A draw that ends up outside the output changes nothing.
        ChangeCase{"outside",
                   {{{0, 0, 320, 160}, 1},
                    {{40, 40, 20, 20}, 2},
                    {{200, 100, 50, 30}, 3},
                    {{400, 10, 10, 10}, 4}},
                   {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(DamageTracker, MuchChangedIsDrawnWhole) {
    DamageTracker damage;
    Frame(damage, kScene);
    Frame(damage, {{{0, 0, 320, 160}, 7}});
    EXPECT_TRUE(damage.Whole());
    EXPECT_TRUE(damage.Rects().empty());
}

}  // namespace
}  // namespace lumo::test
