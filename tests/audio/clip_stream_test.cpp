// Streamed music must sound exactly like the same file decoded whole: the same length, the same
// samples at every output rate, with either Vorbis decoder, read in any block sizes, across a
// loop and through the mixer.

#include "engine/audio/clip_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/ogg_container.h"
#include "engine/audio/resampler.h"
#include "engine/audio/vorbis_backend.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/audio/wav_builder.h"
#include "tests/support/param_names.h"

namespace engine {
namespace {

enum class Backend { Build, Stb };

struct StreamCase {
    std::string name;
    const char* file;
    int outputRate;
    Backend backend;
};
void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<VorbisDecoder> OpenDecoder(const EncodedSound& sound, Backend backend) {
    return backend == Backend::Stb ? OpenStbVorbisDecoder(sound.pages, sound.channels)
                                   : OpenVorbisDecoder(sound.pages, sound.channels);
}

// The clip as the chosen decoder decodes it whole and the loader converts it.
std::vector<float> WholeDecoded(const EncodedSound& sound, Backend backend, int outputRate) {
    const auto decoder = OpenDecoder(sound, backend);
    if (!decoder) return {};
    const auto pcm = DecodeWholeStream(*decoder);
    if (!pcm) return {};
    return ResampleStereo(pcm->stereo, pcm->sampleRate, outputRate);
}

// Everything `stream` gives, read in blocks of the sizes in `blocks`, used in turn.
std::vector<float> ReadAll(ClipStream& stream, int frames, const std::vector<int>& blocks) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 9.0f);
    int done = 0;
    for (std::size_t k = 0; done < frames; ++k) {
        const int n = std::min(blocks[k % blocks.size()], frames - done);
        stream.Read(out.data() + static_cast<std::ptrdiff_t>(done) * 2, n);
        done += n;
    }
    return out;
}

class AudioClipStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(AudioClipStream, GivesTheWholeDecodedSamplesInAnyBlocks) {
    const StreamCase& c = GetParam();
    const auto bytes = test::ReadAudioFixture(c.file);
    std::string reason;
    const auto streamed = StreamClip(c.file, bytes, c.outputRate, &reason);
    ASSERT_NE(streamed, nullptr) << reason;
    ASSERT_TRUE(streamed->IsStreamed());
    const auto decoded = DecodeClip(c.file, bytes, c.outputRate);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(streamed->Frames(), decoded->Frames()) << "the length from the last page";
    EXPECT_LT(streamed->HeldBytes(), decoded->HeldBytes() / 4);

    // The decoder's own count from the stream's last page matches what it decodes whole.
    const std::vector<float> whole = WholeDecoded(*streamed->Encoded(), c.backend, c.outputRate);
    ASSERT_EQ(whole.size(), static_cast<std::size_t>(streamed->Frames()) * 2);
    EXPECT_EQ(OpenDecoder(*streamed->Encoded(), c.backend)->TotalFrames(),
              streamed->Encoded()->frames);

    for (const std::vector<int>& blocks :
         {std::vector<int>{1}, std::vector<int>{333, 4800, 17}, std::vector<int>{1 << 20}}) {
        const auto stream =
            ClipStream::Open(*streamed, OpenDecoder(*streamed->Encoded(), c.backend));
        ASSERT_NE(stream, nullptr);
        const std::vector<float> read = ReadAll(*stream, streamed->Frames(), blocks);
        ASSERT_EQ(read, whole) << "blocks of " << blocks.front();
        // After the end only silence, and back at the start the same first samples again.
        std::vector<float> after(64, 9.0f);
        stream->Read(after.data(), 32);
        EXPECT_EQ(after, std::vector<float>(64, 0.0f));
        stream->Restart();
        EXPECT_EQ(stream->Position(), 0);
        const std::vector<float> again = ReadAll(*stream, 2000, {2000});
        EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.begin())) << "after a restart";
    }

    // Sought anywhere, it goes on with the samples the whole clip has there.
    const auto stream = ClipStream::Open(*streamed, OpenDecoder(*streamed->Encoded(), c.backend));
    ASSERT_NE(stream, nullptr);
    const long long frames = streamed->Frames();
    for (long long at : {frames / 3, 1LL, frames - 5, frames / 2 + 7, 0LL}) {
        stream->Seek(at);
        EXPECT_EQ(stream->Position(), at);
        const int n = static_cast<int>(std::min<long long>(3000, frames - at));
        const std::vector<float> read = ReadAll(*stream, n, {n});
        for (int i = 0; i < n * 2; ++i)
            ASSERT_NEAR(read[i], whole[at * 2 + i], 1e-6f)
                << "sought to " << at << ", sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AudioClipStream,
    ::testing::Values(
        StreamCase{"stereo 44100 to 48000", "tone_stereo_44100.ogg", 48000, Backend::Build},
        StreamCase{"stereo 44100 kept", "tone_stereo_44100.ogg", 44100, Backend::Build},
        StreamCase{"mono 22050 to 48000", "tone_mono_22050.ogg", 48000, Backend::Build},
        StreamCase{"steps mono 22050 to 44100", "steps_mono_22050.ogg", 44100, Backend::Build},
        StreamCase{"steps mono 22050 down to 16000", "steps_mono_22050.ogg", 16000, Backend::Build},
        StreamCase{"single-header stereo to 48000", "tone_stereo_44100.ogg", 48000, Backend::Stb},
        StreamCase{"single-header steps to 48000", "steps_mono_22050.ogg", 48000, Backend::Stb},
        StreamCase{"single-header mono kept", "tone_mono_22050.ogg", 22050, Backend::Stb}),
    lumo::test::ByCaseName{});

// Mixes `frames` frames of `mixer` and returns them.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

// Two mixers play the same file, one decoded whole and one streamed, looping, with a volume
// change and a voice that ends half-way: every mixed block, across several loop points, is the
// same, and so are "is playing" and the position.
TEST(AudioClipStream, LoopsWithoutAGapExactlyLikeTheDecodedClip) {
    const auto bytes = test::ReadAudioFixture("tone_stereo_44100.ogg");  // 0.5 s
    const auto streamed = StreamClip("tone", bytes, 48000);
    const auto decoded = DecodeClip("tone", bytes, 48000);
    ASSERT_TRUE(streamed && decoded);
    Mixer a(48000), b(48000);
    const VoiceId loopA = a.Play(decoded, 0.8f, true), loopB = b.Play(streamed, 0.8f, true);
    const VoiceId onceA = a.Play(decoded, 0.5f, false), onceB = b.Play(streamed, 0.5f, false);
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s in frames of 1/60 s: five loop points
        if (frame == 40) a.SetVolume(loopA, 0.3f), b.SetVolume(loopB, 0.3f);
        ASSERT_EQ(MixFrames(a, 800), MixFrames(b, 800)) << "frame " << frame;
        ASSERT_EQ(a.IsPlaying(onceA), b.IsPlaying(onceB)) << "frame " << frame;
        ASSERT_EQ(a.Position(loopA), b.Position(loopB)) << "frame " << frame;
    }
    EXPECT_TRUE(b.IsPlaying(loopB));
    EXPECT_FALSE(b.IsPlaying(onceB));
    // The seam itself: the frames either side of the wrap are the clip's last and first.
    Mixer seam(48000);
    seam.Play(streamed, 1.0f, true);
    const int frames = decoded->Frames();
    const std::vector<float> out = MixFrames(seam, frames + 10);
    const auto samples = decoded->Samples();
    const auto clamped = [](float s) { return std::clamp(s, -1.0f, 1.0f); };
    for (int i = -10; i < 10; ++i) {
        const int from = (i + frames) % frames;
        ASSERT_EQ(out[(frames + i) * 2], clamped(samples[from * 2])) << "frame " << i;
        ASSERT_EQ(out[(frames + i) * 2 + 1], clamped(samples[from * 2 + 1])) << "frame " << i;
    }
}

// A streamed voice nobody hears -- muted, or advanced headless with no device -- is not decoded
// but keeps its place: once heard again it goes on with the samples of the decoded clip at that
// place, in step with it, across the loop point it passed unheard.
TEST(AudioClipStream, UnheardVoiceTakesUpTheMusicWhereItIs) {
    const auto bytes = test::ReadAudioFixture("steps_mono_22050.ogg");  // 8 s
    const auto streamed = StreamClip("steps", bytes, 48000);
    const auto decoded = DecodeClip("steps", bytes, 48000);
    ASSERT_TRUE(streamed && decoded);
    Mixer a(48000), b(48000);
    const VoiceId va = a.Play(decoded, 1.0f, true), vb = b.Play(streamed, 1.0f, true);
    ASSERT_EQ(MixFrames(a, 1000), MixFrames(b, 1000));
    for (double seconds : {2.37, 0.5, 6.0}) {  // the last one passes the loop point
        a.Advance(seconds);
        b.Advance(seconds);
        ASSERT_EQ(a.Position(va), b.Position(vb));
        EXPECT_TRUE(std::ranges::all_of(b.LastBlock(), [](float s) { return s == 0; }))
            << "headless, the streamed voice is not decoded";
        const std::vector<float> heardA = MixFrames(a, 4000), heardB = MixFrames(b, 4000);
        for (std::size_t i = 0; i < heardA.size(); ++i)
            ASSERT_NEAR(heardB[i], heardA[i], 1e-6f) << "after " << seconds << " s, sample " << i;
    }
    // Muted in a window: silent, undecoded, and back in step when the volume returns.
    a.SetVolume(va, 0.0f);
    b.SetVolume(vb, 0.0f);
    EXPECT_EQ(MixFrames(b, 48000), std::vector<float>(96000, 0.0f));
    MixFrames(a, 48000);
    a.SetVolume(va, 1.0f);
    b.SetVolume(vb, 1.0f);
    const std::vector<float> heardA = MixFrames(a, 4000), heardB = MixFrames(b, 4000);
    for (std::size_t i = 0; i < heardA.size(); ++i)
        ASSERT_NEAR(heardB[i], heardA[i], 1e-6f) << "after the mute, sample " << i;
}

// A stream cut anywhere: the streamed load refuses it exactly where the whole decode does, with
// the same reason, and otherwise keeps its whole pages and gives their samples.
TEST(AudioClipStream, StreamCutAnywhereStreamsWhatDecodesWhole) {
    const auto bytes = test::ReadAudioFixture("steps_mono_22050.ogg");
    int streamedCuts = 0;
    for (std::size_t keep = 0; keep < bytes.size(); keep += 211) {
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        std::string decodedWhy, streamedWhy;
        const auto decoded = DecodeClip("cut", cut, 48000, &decodedWhy);
        const auto streamed = StreamClip("cut", cut, 48000, &streamedWhy);
        ASSERT_EQ(decoded == nullptr, streamed == nullptr) << "kept " << keep;
        if (!decoded) {
            EXPECT_EQ(streamedWhy, decodedWhy) << "kept " << keep;
            continue;
        }
        ++streamedCuts;
        ASSERT_EQ(streamed->Frames(), decoded->Frames()) << "kept " << keep;
        const auto stream = ClipStream::Open(*streamed);
        ASSERT_NE(stream, nullptr);
        const auto read = ReadAll(*stream, streamed->Frames(), {4096});
        ASSERT_TRUE(std::equal(read.begin(), read.end(), decoded->Samples().begin(),
                               decoded->Samples().end()))
            << "kept " << keep;
    }
    EXPECT_GT(streamedCuts, 0);
}

TEST(AudioClipStream, WaveMusicIsDecodedAndGarbageRefused) {
    std::string reason;
    EXPECT_EQ(StreamClip("noise", std::vector<std::uint8_t>(64, 7), 48000, &reason), nullptr);
    EXPECT_EQ(reason, "neither WAVE nor Ogg");
    EXPECT_EQ(StreamClip("tone", test::ReadAudioFixture("tone_mono_22050.ogg"), 0, &reason),
              nullptr);
    EXPECT_EQ(reason, "no output rate");
    // WAVE music is decoded: its samples are no bigger kept that way.
    const auto wave = StreamClip("beep", test::ConstantWav16(1, 22050, 2205, 8192), 48000);
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->IsStreamed());
    EXPECT_EQ(wave->Frames(), 4800);
    // A decoded clip opens no stream.
    const auto decoded = DecodeClip("tone", test::ReadAudioFixture("tone_mono_22050.ogg"), 48000);
    ASSERT_NE(decoded, nullptr);
    EXPECT_FALSE(decoded->IsStreamed());
    EXPECT_EQ(ClipStream::Open(*decoded), nullptr);
}

}  // namespace
}  // namespace engine
