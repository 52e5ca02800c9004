/*
 * Checks that decoding sound bytes gives a stereo clip at the requested rate, with the right
 * length, samples and name, or null when the bytes or the rate are unusable. Files are built in
 * memory, except for one Ogg fixture, and go through DecodeClip. The resampler is also called
 * directly, so that its curve and its frame count can be compared with calculated values.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/resampler.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/audio/wav_builder.h"

namespace engine {
namespace {

struct RateCase {
    int fromRate;
    int toRate;
};
// "From22050To48000".
std::string RateName(const RateCase& c) {
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, so the two
    // rates are joined by words.
    return "From" + std::to_string(c.fromRate) + "To" + std::to_string(c.toRate);
}
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << RateName(c);
}

class AudioClipResampling : public ::testing::TestWithParam<RateCase> {};

TEST_P(AudioClipResampling, OneSecondStaysOneSecond) {
    const auto [from, to] = GetParam();
    // As many frames as the rate make exactly one second, and 8192 / 32768 is the 0.25 expected of
    // each output sample.
    const auto clip = DecodeClip("beep", test::ConstantWav16(1, from, from, 8192), to);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), to);
    EXPECT_NEAR(clip->Frames(), to, 1);
    EXPECT_NEAR(clip->Length(), 1.0, 1.0 / to);
    // A constant signal must come through as the same constant, to the last frame.
    for (float s : clip->Samples()) ASSERT_NEAR(s, 0.25f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioClipResampling,
                         ::testing::Values(RateCase{22050, 48000}, RateCase{44100, 48000},
                                           RateCase{48000, 48000}, RateCase{11025, 44100},
                                           RateCase{96000, 48000}, RateCase{32000, 44100}),
                         [](const auto& info) { return RateName(info.param); });

TEST(AudioClip, ResampledSineFollowsTheTrueCurve) {
    constexpr int kFrom = 22050;
    constexpr int kTo = 48000;
    constexpr double kHz = 440.0;
    std::vector<float> stereo;
    // A tenth of a second: 2205 frames in, which become 2205 * 48000 / 22050 = 4800 frames out.
    for (int i = 0; i < kFrom / 10; ++i) {
        const float s = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kHz * i / kFrom));
        stereo.push_back(s);
        // The right channel is the left one negated, so an output frame whose channels are not
        // exact opposites shows that they were mixed up or treated differently.
        stereo.push_back(-s);
    }
    const std::vector<float> out = ResampleStereo(stereo, kFrom, kTo);
    ASSERT_EQ(out.size() / 2, static_cast<std::size_t>(kTo / 10));
    // Compare the interior: the first and last frames lean on the clamped edges.
    double worstCubic = 0;
    double worstLinear = 0;
    // The margin is added to i, not subtracted from the unsigned size, which could wrap round for
    // a very short output. It also keeps base + 1 inside the input: the last i is 4791, at
    // position 2200.9 of 2205 frames.
    for (std::size_t i = 8; i + 8 < out.size() / 2; ++i) {
        const double expected = 0.5 * std::sin(2 * std::numbers::pi * kHz * i / kTo);
        worstCubic = std::max(worstCubic, std::abs(out[i * 2] - expected));
        ASSERT_EQ(out[i * 2 + 1], -out[i * 2]);
        // What plain linear interpolation would have given at the same point.
        const double pos = static_cast<double>(i) * kFrom / kTo;
        const auto base = static_cast<std::size_t>(pos);
        const double linear = std::lerp(stereo[base * 2], stereo[base * 2 + 2], pos - base);
        worstLinear = std::max(worstLinear, std::abs(linear - expected));
    }
    // Measured: cubic about 1.6e-5, linear about 1e-3.
    EXPECT_LT(worstCubic, 1e-4);
    // The relative bound fails if the resampler falls back to linear interpolation, even if the
    // absolute limit above is loosened.
    EXPECT_LT(worstCubic, worstLinear / 10);
}

TEST(AudioClip, ResampledFrameCountRoundsToNearest) {
    EXPECT_EQ(ResampledFrames(22050, 22050, 48000), 48000);
    EXPECT_EQ(ResampledFrames(1, 22050, 48000), 2);  // 2.18 frames
    EXPECT_EQ(ResampledFrames(3, 44100, 48000), 3);  // 3.27 frames
    EXPECT_EQ(ResampledFrames(0, 22050, 48000), 0);
}

TEST(AudioClip, KeepsNameAndStereoSamplesAtSameRate) {
    // Four samples make two stereo frames. Divided by 32768 they are exact binary fractions, so
    // the samples can be compared with plain equality.
    const auto file =
        test::WavBuilder().Fmt(1, 2, 48000, 16).Data(test::Pcm16({16384, -16384, 8192, 0})).Build();
    const auto clip = DecodeClip("door", file, 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "door");
    EXPECT_EQ(clip->Frames(), 2);
    EXPECT_EQ(std::vector<float>(clip->Samples().begin(), clip->Samples().end()),
              (std::vector<float>{0.5f, -0.5f, 0.25f, 0.0f}));
}

// The name ends in .wav but the bytes are Ogg, so a decoder chosen by the name would fail here.
TEST(AudioClip, DetectsOggByContentNotName) {
    const auto clip =
        DecodeClip("music.wav", test::ReadAudioFixture("tone_stereo_44100.ogg"), 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), 48000);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-3);
}

TEST(AudioClip, RefusesUnknownAndBrokenContent) {
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ',
                                            'w', 'o', 'r', 'l', 'd', '!'};
    EXPECT_EQ(DecodeClip("text", text, 48000), nullptr);
    EXPECT_EQ(DecodeClip("empty", {}, 48000), nullptr);
    auto wav = test::ConstantWav16(1, 22050, 100, 1);
    // Losing one byte leaves the last 16-bit sample incomplete; a cut file is refused whole, not
    // shortened.
    wav.resize(wav.size() - 1);
    EXPECT_EQ(DecodeClip("cut", wav, 48000), nullptr);
    EXPECT_EQ(DecodeClip("no rate", test::ConstantWav16(1, 22050, 100, 1), 0), nullptr);
}

}  // namespace
}  // namespace engine
