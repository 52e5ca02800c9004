#include "engine/audio/ogg_decoder.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/ogg_container.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/audio/audio_fixtures.h"
#include "tests/support/param_names.h"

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

// A stream cut short plays its whole pages and nothing of the page that was cut; no cut yields
// more than the whole or insane samples. Under the sanitizers this also shows that no cut makes
// the decoder read past the bytes it was given.
TEST(AudioOggDecoder, StreamCutAnywherePlaysOnlyItsWholePages) {
    // steps_mono_22050.ogg: 8 s of mono tones (440 Hz, rising 40 Hz a second), two audio pages,
    // the second starting at byte 7695.
    const auto bytes = test::ReadAudioFixture("steps_mono_22050.ogg");
    const auto full = DecodeOgg(bytes);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Frames(), 8 * 22050);
    int decoded = 0;
    for (std::size_t keep = 0; keep < bytes.size(); keep += 37) {
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        const auto pcm = DecodeOgg(cut);
        if (!pcm) {
            EXPECT_LT(keep, 7695u) << "the first audio page is whole from here on";
            continue;
        }
        ++decoded;
        EXPECT_LT(pcm->Frames(), full->Frames()) << "kept " << keep;
        for (float s : pcm->stereo) ASSERT_TRUE(std::abs(s) < 1.5f) << "kept " << keep;
    }
    EXPECT_GT(decoded, 0);
}

struct DamagedOgg {
    const char* what;
    std::size_t offset;    // byte changed in tone_stereo_44100.ogg
    std::uint8_t value;    // its new value
    bool repairChecksums;  // whether the pages' checksums are made right again afterwards
    const char* reason;
};
void PrintTo(const DamagedOgg& c, std::ostream* os) {
    *os << c.what;
}

class AudioOggDamage : public ::testing::TestWithParam<DamagedOgg> {};

// The container check names what is wrong before any decoder sees the bytes; with the
// checksums repaired the same damage is caught by the header checks.
TEST_P(AudioOggDamage, IsRefusedWithItsReason) {
    auto bytes = test::ReadAudioFixture("tone_stereo_44100.ogg");
    ASSERT_GT(bytes.size(), GetParam().offset);
    bytes[GetParam().offset] = GetParam().value;
    if (GetParam().repairChecksums) RepairOggChecksums(bytes);
    std::string reason;
    EXPECT_FALSE(DecodeOgg(bytes, &reason).has_value());
    EXPECT_EQ(reason, GetParam().reason);
}

// Music loaded to be streamed goes through the same check, with the same reasons.
TEST_P(AudioOggDamage, IsRefusedWithItsReasonWhenStreamed) {
    auto bytes = test::ReadAudioFixture("tone_stereo_44100.ogg");
    ASSERT_GT(bytes.size(), GetParam().offset);
    bytes[GetParam().offset] = GetParam().value;
    if (GetParam().repairChecksums) RepairOggChecksums(bytes);
    std::string reason;
    EXPECT_EQ(StreamClip("damaged", bytes, 48000, &reason), nullptr);
    EXPECT_EQ(reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioOggDamage,
    ::testing::Values(
        DamagedOgg{"a byte of the setup header", 200, 0x55, false, "page 2 fails its checksum"},
        DamagedOgg{"a byte of the last audio page", 5000, 0x55, false, "page 3 fails its checksum"},
        DamagedOgg{"eight channels", 28 + 11, 8, true, "8 channels (only mono and stereo play)"},
        DamagedOgg{"a rate of 68 Hz", 28 + 13, 0, true, "sample rate 68 Hz outside 8000-192000"},
        DamagedOgg{"block sizes 2^15", 28 + 28, 0xFF, true, "impossible Vorbis block sizes"},
        DamagedOgg{"a second stream's serial", 58 + 14, 0x99, true, "more than one logical stream"},
        DamagedOgg{"a skipped page number", 58 + 18, 7, true, "page 2 out of sequence"},
        DamagedOgg{"no start-of-stream flag", 5, 0, true, "first page does not start a stream"}),
    [](const auto& info) { return lumo::test::TestNameOf(info.param.what); });

// Found by fuzzing the decoder behind the container check: a stream whose pages are all whole
// and checksummed but whose setup header made the single-header decoder write through a wild
// pointer. It must be refused or decoded, never crash.
TEST(AudioOggDecoder, SetupHeaderThatCrashedTheOldDecoderIsHandled) {
    const auto bytes = test::ReadAudioFixture("setup_crash_behind_gate.ogg");
    ASSERT_FALSE(bytes.empty());
    std::string reason;
    ASSERT_TRUE(CheckOggVorbis(bytes, reason).has_value()) << "it passes the container check";
    const auto pcm = DecodeOgg(bytes, &reason);
    if (!pcm) {
        EXPECT_FALSE(reason.empty());
    }
    // Streamed, as music, it is refused at load or plays to its end.
    std::string streamedWhy;
    const auto clip = StreamClip("crash", bytes, 48000, &streamedWhy);
    EXPECT_EQ(clip == nullptr, !pcm);
    if (!clip) {
        EXPECT_EQ(streamedWhy, reason);
    } else {
        Mixer mixer(48000);
        const VoiceId voice = mixer.Play(clip);
        mixer.Advance(clip->Length() + 0.1);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

// The 114-byte file from the reliability probe: its second page's segment table claims far more
// than the file holds.
TEST(AudioOggDecoder, ProbeFileWithAnOverlongPageIsRefusedBeforeTheDecoder) {
    const auto bytes = test::ReadAudioFixture("sfx_setup_crash.ogg");
    ASSERT_EQ(bytes.size(), 114u);
    std::string reason;
    EXPECT_FALSE(DecodeOgg(bytes, &reason).has_value());
    EXPECT_EQ(reason, "cut short inside its headers");
}

}  // namespace
}  // namespace engine
