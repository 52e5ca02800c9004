#include "engine/audio/ogg_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/audio/audio_fixtures.h"

namespace engine {
namespace {

// The fixtures were made with oggenc -q 0 from generated tones:
//   tone_stereo_44100.ogg: 0.5 s, left 440 Hz at amplitude 0.5, right 660 Hz at amplitude 0.25
//   tone_mono_22050.ogg:   0.25 s, 440 Hz at amplitude 0.5

double ChannelRms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i)
        sum += stereo[i * 2 + channel] * stereo[i * 2 + channel];
    return std::sqrt(sum / static_cast<double>(frames));
}

TEST(AudioOggDecoder, DecodesStereoToneWithItsRateLengthAndLevels) {
    const auto bytes = test::ReadAudioFixture("tone_stereo_44100.ogg");
    ASSERT_FALSE(bytes.empty());
    const auto pcm = DecodeOgg(bytes);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->Frames(), 22050);
    // A sine of amplitude a has an RMS of a / sqrt(2); lossy coding at low quality keeps it
    // within a few percent.
    EXPECT_NEAR(ChannelRms(pcm->stereo, 0), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(ChannelRms(pcm->stereo, 1), 0.25 / std::sqrt(2.0), 0.02);
}

TEST(AudioOggDecoder, MonoIsCopiedToBothSides) {
    const auto pcm = DecodeOgg(test::ReadAudioFixture("tone_mono_22050.ogg"));
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->sampleRate, 22050);
    EXPECT_EQ(pcm->Frames(), 5512);
    EXPECT_NEAR(ChannelRms(pcm->stereo, 0), 0.5 / std::sqrt(2.0), 0.02);
    for (int i = 0; i < pcm->Frames(); ++i) {
        ASSERT_EQ(pcm->stereo[i * 2], pcm->stereo[i * 2 + 1]) << "frame " << i;
    }
}

TEST(AudioOggDecoder, RefusesGarbage) {
    std::vector<std::uint8_t> noise(4096);
    std::uint32_t seed = 99;
    for (auto& b : noise) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    EXPECT_FALSE(DecodeOgg({}).has_value());
    EXPECT_FALSE(DecodeOgg(noise).has_value());
    // The right magic followed by noise is still not Vorbis.
    noise[0] = 'O', noise[1] = 'g', noise[2] = 'g', noise[3] = 'S';
    EXPECT_FALSE(DecodeOgg(noise).has_value());
}

TEST(AudioOggDecoder, StreamCutInsideTheHeadersIsRefused) {
    const auto bytes = test::ReadAudioFixture("tone_stereo_44100.ogg");
    ASSERT_GT(bytes.size(), 100u);
    // The first page (identification header) alone is 58 bytes; without the setup header there
    // is nothing to decode with.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 100);
    EXPECT_FALSE(DecodeOgg(cut).has_value());
}

// stb_vorbis recovers what it can from a stream cut short (sometimes nothing); whatever comes
// back must be no longer than the whole and hold sane samples. Under the sanitizers this also
// shows that no cut makes the decoder read past the bytes it was given.
TEST(AudioOggDecoder, StreamCutAnywhereNeverYieldsMoreThanTheWhole) {
    const auto bytes = test::ReadAudioFixture("tone_stereo_44100.ogg");
    const auto full = DecodeOgg(bytes);
    ASSERT_TRUE(full.has_value());
    int decoded = 0;
    for (std::size_t keep = 0; keep < bytes.size(); keep += 37) {
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        const auto pcm = DecodeOgg(cut);
        if (!pcm) continue;
        ++decoded;
        EXPECT_LE(pcm->Frames(), full->Frames()) << "kept " << keep;
        for (float s : pcm->stereo) ASSERT_TRUE(std::abs(s) < 1.5f) << "kept " << keep;
    }
    EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace engine
