/*
 * Checks the punch effect at two levels. PunchWave is tested directly as a decaying oscillation
 * over progress 0 to 1, with vibrato as the number of cycles and elasticity as the strength of the
 * back swing. The fixture tests then run the same motion through the tween system on a Vec3, where
 * the wave scales the punch vector and is added to the start value.
 */
#include "engine/tween/punch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/tween/tween_fixture.h"

namespace engine {
namespace {

using test::kFrame;

// Returns samples + 1 values, both ends included, so index i stands for progress i / samples.
std::vector<float> SampleWave(int vibrato, float elasticity, int samples = 2000) {
    std::vector<float> wave;
    for (int i = 0; i <= samples; ++i) {
        wave.push_back(PunchWave(static_cast<float>(i) / samples, vibrato, elasticity));
    }
    return wave;
}

// Exact zeros are needed here: a leftover at progress 1 would shift the property a little with
// every punch.
TEST(PunchWaveTest, RestsAtBothEnds) {
    for (int vibrato : {1, 3, 10, 25}) {
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(PunchWave(0, vibrato, elasticity), 0.0f);
            EXPECT_EQ(PunchWave(1, vibrato, elasticity), 0.0f);
        }
    }
}

// The search skips the first sample, which is always the resting zero. With 10 cycles a quarter
// cycle is 1/40 = 0.025, where the expected height is 0.975.
TEST(PunchWaveTest, FirstSwingGoesTowardThePunch) {
    const std::vector<float> wave = SampleWave(10, 1);
    const auto first = std::find_if(wave.begin() + 1, wave.end(), [](float w) { return w != 0; });
    ASSERT_NE(first, wave.end());
    EXPECT_GT(*first, 0);
    // The first peak sits a quarter cycle in, almost at full strength.
    EXPECT_NEAR(PunchWave(1.0f / 40, 10, 1), 1 - 1.0f / 40, 1e-4f);
}

TEST(PunchWaveTest, VibratoCountsFullOscillations) {
    for (int vibrato : {1, 4, 10}) {
        const std::vector<float> wave = SampleWave(vibrato, 1);
        int downCrossings = 0;
        for (std::size_t i = 1; i < wave.size(); ++i) {
            // A cycle goes forward and then back, so it falls through zero once. Accepting an
            // exact zero as the landing point, but not as the starting one, keeps a sample that
            // hits zero from being counted twice.
            if (wave[i - 1] > 0 && wave[i] <= 0) ++downCrossings;
        }
        EXPECT_EQ(downCrossings, vibrato);
    }
}

TEST(PunchWaveTest, ElasticityScalesTheBackSwing) {
    // Three quarters into the first cycle is the first back swing's peak.
    const float p = 3.0f / (4 * 4);
    // With four cycles p is 0.1875, so the full back swing is -0.8125 and half elasticity gives
    // -0.40625. At zero elasticity the wave must not go below rest at all.
    EXPECT_NEAR(PunchWave(p, 4, 1), -(1 - p), 1e-4f);
    EXPECT_NEAR(PunchWave(p, 4, 0.5f), -0.5f * (1 - p), 1e-4f);
    for (float w : SampleWave(4, 0)) EXPECT_GE(w, 0.0f);
}

TEST(PunchWaveTest, AmplitudeDecays) {
    // Successive forward peaks shrink.
    float previous = 2;
    // The peaks are read at progress 0.05, 0.25, 0.45, 0.65 and 0.85. Starting the comparison from
    // 2 puts it above the first one.
    for (int cycle = 0; cycle < 5; ++cycle) {
        const float peak = PunchWave((cycle + 0.25f) / 5, 5, 1);
        EXPECT_LT(peak, previous);
        EXPECT_GT(peak, 0);
        previous = peak;
    }
}

// Punches a Vec3 with unequal components, so that a mix-up between axes would show in the results.
class PunchTweenTest : public test::TweenTest {
  protected:
    Vec3 scale{1, 2, 3};
    int writes = 0;
    TweenHandle PunchScale(Vec3 punch, Seconds duration, int vibrato, float elasticity) {
        return tweens.Punch(
            {}, [this] { return scale; },
            [this](Vec3 v) {
                scale = v;
                ++writes;
            },
            punch, duration, vibrato, elasticity);
    }
};

// Half a second is 30 frames, run here as 10 and 20. The final comparison is exact because the
// tween has to put back the start value itself, without rounding left over from the wave.
TEST_F(PunchTweenTest, ReturnsExactlyToStart) {
    int completions = 0;
    PunchScale({0.5f, 0.5f, 0}, 0.5, 6, 1).OnComplete([&] { ++completions; });
    Start();
    Frames(10);
    EXPECT_NE(scale, Vec3(1, 2, 3));
    Frames(20);
    EXPECT_EQ(scale, Vec3(1, 2, 3));
    EXPECT_EQ(completions, 1);
}

// At 10 cycles per second one frame is a sixth of a cycle, still inside the first forward half.
// Axes with no punch must keep their values exactly.
TEST_F(PunchTweenTest, MovesTowardStartPlusPunchFirst) {
    PunchScale({0, 1, 0}, 1, 10, 1);
    Start();
    Frames(1);
    EXPECT_GT(scale.y, 2.0f);
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_EQ(scale.z, 3.0f);
}

// The moved flag keeps this from passing on a punch that does nothing, since a scale that stays
// still never crosses its start either.
TEST_F(PunchTweenTest, NoElasticityNeverCrossesStart) {
    bool crossed = false;
    bool moved = false;
    PunchScale({0, 1, 0}, 1, 8, 0);
    Start();
    for (int i = 0; i < 60; ++i) {
        tweens.Update(kFrame, kFrame);
        crossed = crossed || scale.y < 2.0f;
        moved = moved || scale.y > 2.5f;
    }
    EXPECT_FALSE(crossed);
    EXPECT_TRUE(moved);
    EXPECT_EQ(scale.y, 2.0f);
}

// The first back swing peaks at 3/32 s, between the fifth and sixth frames, and takes y down to
// nearly 1.1, well under the limit.
TEST_F(PunchTweenTest, FullElasticitySwingsBothWays) {
    float low = 2;
    PunchScale({0, 1, 0}, 1, 8, 1);
    Start();
    for (int i = 0; i < 60; ++i) {
        tweens.Update(kFrame, kFrame);
        low = std::min(low, scale.y);
    }
    EXPECT_LT(low, 1.5f);
}

}  // namespace
}  // namespace engine
