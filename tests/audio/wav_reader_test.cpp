/*
 * Feeds ReadWav files built in memory and checks what comes back: a sample rate and interleaved
 * stereo floats for a file it accepts, nullopt for one it refuses. Two tables drive the
 * parameterized suites, one pairing format bodies and samples with the expected output, the other
 * listing malformed files. The remaining tests cover the walk over chunks, truncation, random
 * damage and the limits on the sample rate, where the text of the reason is compared as well.
 */
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/audio/wav_builder.h"

namespace engine {
namespace {

using test::Bytes;
using test::WavBuilder;

// The samples are the raw bytes of the data chunk. The expected values are interleaved left and
// right, so a mono sample appears twice in them.
struct FormatCase {
    std::string name;
    Bytes fmtBody;
    Bytes samples;
    std::vector<float> expectedStereo;
};
// GoogleTest finds this overload through the argument's namespace and prints the name in a failure
// instead of the bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioWavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AudioWavFormats, DecodesToStereoFloat) {
    const FormatCase& c = GetParam();
    // The format body goes in through Chunk rather than Fmt because the extensible rows bring a
    // 40-byte body that Fmt cannot make.
    const Bytes file = WavBuilder().Chunk("fmt ", c.fmtBody).Data(c.samples).Build();
    const auto pcm = ReadWav(file);
    ASSERT_TRUE(pcm.has_value());
    // A constant, so each row of the table has to use this rate.
    EXPECT_EQ(pcm->sampleRate, 22050);
    // Stops here on a mismatch, since the loop below indexes both vectors by the expected count.
    // For the row without samples both sizes are zero: an empty data chunk still has to decode.
    ASSERT_EQ(pcm->stereo.size(), c.expectedStereo.size());
    for (std::size_t i = 0; i < c.expectedStereo.size(); ++i) {
        EXPECT_FLOAT_EQ(pcm->stereo[i], c.expectedStereo[i]) << "sample " << i;
    }
}

// Integer samples are scaled by their negative full scale: 16384 / 32768 = 0.5, so -32768 gives
// exactly -1 while 32767 stays just below 1. Floats keep their value even beyond 1, as 1.5 shows,
// but NaN has to become 0. In the partial-frame row, three 16-bit values make 6 bytes; a stereo
// frame takes 4, so one frame remains.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioWavFormats,
    ::testing::Values(
        // 8-bit WAVE samples are unsigned around 128.
        FormatCase{"Pcm8Mono",
                   test::FmtBody(1, 1, 22050, 8),
                   test::Pcm8({0, 128, 255}),
                   {-1.0f, -1.0f, 0.0f, 0.0f, 127 / 128.0f, 127 / 128.0f}},
        FormatCase{"Pcm16Stereo",
                   test::FmtBody(1, 2, 22050, 16),
                   test::Pcm16({-32768, 16384, 32767, -8192}),
                   {-1.0f, 0.5f, 32767 / 32768.0f, -0.25f}},
        FormatCase{"Pcm16Mono",
                   test::FmtBody(1, 1, 22050, 16),
                   test::Pcm16({16384, -16384}),
                   {0.5f, 0.5f, -0.5f, -0.5f}},
        FormatCase{"Pcm24Mono",
                   test::FmtBody(1, 1, 22050, 24),
                   test::Pcm24({0x800000, 0x400000, 0xFFFFFF}),
                   {-1.0f, -1.0f, 0.5f, 0.5f, -1 / 8388608.0f, -1 / 8388608.0f}},
        FormatCase{"Pcm24Stereo",
                   test::FmtBody(1, 2, 22050, 24),
                   test::Pcm24({0x7FFFFF, 0xC00000}),
                   {8388607 / 8388608.0f, -0.5f}},
        FormatCase{"Pcm32Stereo",
                   test::FmtBody(1, 2, 22050, 32),
                   test::Pcm32({-2147483648LL, 0x40000000}),
                   {-1.0f, 0.5f}},
        FormatCase{"Float32Stereo",
                   test::FmtBody(3, 2, 22050, 32),
                   test::Float32({0.25f, -0.75f, 1.5f, 0.0f}),
                   {0.25f, -0.75f, 1.5f, 0.0f}},
        FormatCase{"Float32MonoNaNIsSilence",
                   test::FmtBody(3, 1, 22050, 32),
                   test::Float32({0.125f, std::numeric_limits<float>::quiet_NaN()}),
                   {0.125f, 0.125f, 0.0f, 0.0f}},
        FormatCase{"Extensible16Stereo",
                   test::ExtensibleFmtBody(1, 2, 22050, 16),
                   test::Pcm16({8192, -32768}),
                   {0.25f, -1.0f}},
        FormatCase{"ExtensibleFloatMono",
                   test::ExtensibleFmtBody(3, 1, 22050, 32),
                   test::Float32({-0.5f}),
                   {-0.5f, -0.5f}},
        // A trailing partial frame is dropped, not read past.
        FormatCase{"PartialLastFrameDropped",
                   test::FmtBody(1, 2, 22050, 16),
                   test::Pcm16({16384, 8192, 100}),
                   {0.5f, 0.25f}},
        FormatCase{"EmptyData", test::FmtBody(1, 2, 22050, 16), {}, {}}),
    [](const auto& info) { return info.param.name; });

// The reader has to step over a chunk by its size plus any padding. Without the pad byte after the
// 3-byte chunk it would look for the next header one byte early and miss the data. Unknown chunks
// stand before, between and after the two that matter, so their position must not count either.
TEST(AudioWavReader, SkipsUnknownChunksIncludingOddSizedOnes) {
    const Bytes file = WavBuilder()
                           .Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x', 'y'})
                           .Fmt(1, 1, 44100, 16)
                           .Chunk("junk", Bytes{1, 2, 3})  // odd size: followed by a pad byte
                           .Data(test::Pcm16({16384, -16384}))
                           .Chunk("cue ", Bytes(12, 0))
                           .Build();
    const auto pcm = ReadWav(file);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->stereo, (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f}));
}

TEST(AudioWavReader, EveryTruncationOfAValidFileIsRefused) {
    // 56 bytes: 12 of RIFF header, 24 of format chunk and 20 of data chunk, so the cuts keep 0 to
    // 55 bytes.
    const Bytes file =
        WavBuilder().Fmt(1, 2, 22050, 16).Data(test::Pcm16({1, 2, 3, 4, 5, 6})).Build();
    // Without this, a file that was refused for some other reason would let the whole loop pass.
    ASSERT_TRUE(ReadWav(file).has_value());
    for (std::size_t len = 0; len < file.size(); ++len) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(len));
        // Even a cut inside the last sample is refused, because the sizes in the headers then
        // claim more than is there. A partial last frame is accepted just where the chunk size
        // agrees with the bytes present.
        EXPECT_FALSE(ReadWav(cut).has_value()) << "length " << len;
    }
}

// Holds a whole file rather than a format body, since the damage can lie in any part of it.
struct RejectCase {
    std::string name;
    Bytes file;
};
void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioWavRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(AudioWavRejects, ReturnsNullopt) {
    EXPECT_FALSE(ReadWav(GetParam().file).has_value());
}

// Puts a sound data chunk of 12 bytes behind the given format body, so that the body is the one
// thing left to refuse.
Bytes WithFmt(const Bytes& fmtBody) {
    return WavBuilder().Chunk("fmt ", fmtBody).Data(test::Pcm16({1, 2, 3, 4, 5, 6})).Build();
}

// Overwrites bytes 8 to 11, the form type after "RIFF" and the size, in an otherwise valid file.
// The form must have at least four characters.
Bytes RiffWithForm(const char* form) {
    Bytes b = WavBuilder().Fmt(1, 1, 22050, 16).Data(test::Pcm16({1})).Build();
    std::copy(form, form + 4, b.begin() + 8);
    return b;
}

// Some rows state the block align so that it is not a second reason to refuse: zero channels would
// otherwise give 0, and 12-bit mono 1. In the inconsistent row it is the point, 3 where 16-bit
// stereo needs 4. The short extensible row has the extensible code but just the 16-byte body,
// without the sub-format.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioWavRejects,
    ::testing::Values(
        RejectCase{"Empty", {}},
        RejectCase{"Garbage", Bytes{0xde, 0xad, 0xbe, 0xef, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        RejectCase{"RiffButNotWave", RiffWithForm("AVI ")},
        RejectCase{"MissingData", WavBuilder().Fmt(1, 1, 22050, 16).Build()},
        RejectCase{"MissingFmt", WavBuilder().Data(test::Pcm16({1, 2})).Build()},
        RejectCase{"ShortFmt", WithFmt(Bytes(14, 1))},
        RejectCase{"ThreeChannels", WithFmt(test::FmtBody(1, 3, 22050, 16))},
        RejectCase{"ZeroChannels", WithFmt(test::FmtBody(1, 0, 22050, 16, 2))},
        RejectCase{"TwelveBits", WithFmt(test::FmtBody(1, 1, 22050, 12, 2))},
        RejectCase{"Float64", WithFmt(test::FmtBody(3, 1, 22050, 64))},
        RejectCase{"Adpcm", WithFmt(test::FmtBody(2, 1, 22050, 4, 256))},
        RejectCase{"InconsistentBlockAlign", WithFmt(test::FmtBody(1, 2, 22050, 16, 3))},
        RejectCase{"ZeroSampleRate", WithFmt(test::FmtBody(1, 1, 0, 16))},
        RejectCase{"ExtensibleTooShort", WithFmt(test::FmtBody(0xFFFE, 1, 22050, 16))},
        RejectCase{"TwoFmtChunks", WavBuilder()
                                       .Fmt(1, 1, 22050, 16)
                                       .Fmt(1, 2, 22050, 16)
                                       .Data(test::Pcm16({1, 2}))
                                       .Build()},
        RejectCase{"ChunkSizeBeyondFile",
                   [] {
                       Bytes b = WavBuilder().Fmt(1, 1, 22050, 16).Data(test::Pcm16({1})).Build();
                       // The one sample fills the last two bytes and the size field the four
                       // before it, so these offsets are the field's lowest and highest byte.
                       b[b.size() - 6] = 0xff;  // data chunk's size claims ~4 GB
                       b[b.size() - 3] = 0x7f;
                       return b;
                   }()}),
    [](const auto& info) { return info.param.name; });

// Flipping bytes of a valid 16-bit file must never read out of bounds, and whatever still decodes
// is in range. Run under the sanitizers this is what catches a bad bounds check.
TEST(AudioWavReader, CorruptedBytesNeverProduceOutOfRangeSamples) {
    // Both bytes 0x7f make a sample of 32639, about 0.996 after scaling, so the undamaged samples
    // lie close to the upper limit.
    const Bytes original = WavBuilder()
                               .Chunk("LIST", Bytes(6, 'x'))
                               .Fmt(1, 2, 22050, 16)
                               .Data(Bytes(64, 0x7f))
                               .Build();
    // A fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Drops the low bits, which repeat after short periods in a generator of this kind.
        return seed >> 8;
    };
    int decoded = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes b = original;
        // One to four writes. They may hit the same position twice or store the value already
        // there, so some rounds change less than this.
        const int flips = 1 + static_cast<int>(next() % 4);
        for (int f = 0; f < flips; ++f) b[next() % b.size()] = static_cast<std::uint8_t>(next());
        const auto pcm = ReadWav(b);
        // Refusing a damaged file is a correct result; the checks below are for files that still
        // decode.
        if (!pcm) continue;
        ++decoded;
        EXPECT_GT(pcm->sampleRate, 0);
        EXPECT_EQ(pcm->stereo.size() % 2, 0u);
        for (float s : pcm->stereo) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
    }
    // Most flips land in sample bytes, so plenty of files must still decode.
    EXPECT_GT(decoded, 100);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 1 KB file claiming a 1 Hz rate used to become hundreds of megabytes in the resampler; the
// rate is checked from the header, before anything is decoded.
TEST(AudioWavReader, RatesOutside8To192KilohertzAreRefusedWithTheirReason) {
    struct Case {
        int rate;
        const char* reason;  // empty: decodes
    };
    // Both limits belong to the accepted range: 8000 and 192000 decode, while 7999 and 192001 do
    // not.
    const Case cases[] = {
        {1, "sample rate 1 Hz outside 8000-192000"},
        {7999, "sample rate 7999 Hz outside 8000-192000"},
        {8000, ""},
        {192000, ""},
        {192001, "sample rate 192001 Hz outside 8000-192000"},
    };
    for (const Case& c : cases) {
        // Just the rate differs between the files; each holds 500 mono frames, 1044 bytes in all.
        const auto file = test::ConstantWav16(1, c.rate, 500, 1000);
        std::string reason;
        const auto pcm = ReadWav(file, &reason);
        EXPECT_EQ(pcm.has_value(), std::string(c.reason).empty()) << c.rate;
        // Also covers success, where the reason has to stay empty.
        EXPECT_EQ(reason, c.reason) << c.rate;
    }
}

}  // namespace
}  // namespace engine
