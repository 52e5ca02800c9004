// Music whose file comes after the start (the browser fetches it once the first frame is up):
// until it arrives its voices play silence exactly in step with the clip's clock -- "is playing",
// position, looping and the end as with the file present -- and once it lands they are heard
// from the position their clock has reached, with the samples the file there decodes to. A file
// that never comes, or does not hold the promised stream, leaves the piece silent.

#include "engine/audio/late_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/param_names.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
// One frame of a 60 Hz game, in mixed frames.
constexpr int kFrameBlock = 800;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The note tools/make-web-content writes for a stream of this shape.
std::string NoteText(const std::string& file, const EncodedSound& shape) {
    return "lumo music to follow\nfile " + file + "\nchannels " + std::to_string(shape.channels) +
           "\nrate " + std::to_string(shape.sampleRate) + "\nframes " +
           std::to_string(shape.frames) + "\n";
}

LateNote NoteOf(const std::string& file, const EncodedSound& shape) {
    std::string reason;
    const auto note = ReadLateNote(Bytes(NoteText(file, shape)), reason);
    EXPECT_TRUE(note) << reason;
    return note.value_or(LateNote{});
}

// Mixes `frames` in blocks of a game frame; returns whether every sample was silent.
bool MixSilent(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(kFrameBlock) * 2);
    bool silent = true;
    for (int done = 0; done < frames; done += kFrameBlock) {
        const int n = std::min(kFrameBlock, frames - done);
        mixer.Mix(out.data(), n);
        silent = silent &&
                 std::all_of(out.begin(), out.begin() + n * 2, [](float s) { return s == 0.0f; });
    }
    return silent;
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

bool Logged(const Log& log, const std::string& text) {
    return std::ranges::any_of(log.Captured(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

struct ArrivalCase {
    std::string name;
    int framesBefore;  // mixed before the file lands
    bool loop;
    float volumeAtArrival;  // a muted piece is taken up when heard again
};
void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class LateMusicArrival : public ::testing::TestWithParam<ArrivalCase> {
  protected:
    void SetUp() override { log_.SetEcho(false), log_.SetCapture(true); }
    Log log_;
};

// Two mixers play the same 8 s piece: one with the file present from the start, one with only
// its note until the file lands part-way. Before: silence, the same position and "is playing".
// After: the same samples as the present piece from where its clock has got to.
TEST_P(LateMusicArrival, IsHeardFromWhereItsClockHasGot) {
    const ArrivalCase& c = GetParam();
    const auto bytes = test::ReadAudioFixture("steps_mono_22050.ogg");
    const auto present = StreamClip("steps", bytes, kRate);
    ASSERT_NE(present, nullptr);
    LateClips late;
    std::string reason;
    const auto awaited =
        late.Expect("steps", NoteOf("late/steps.ogg", *present->Encoded()), kRate, &reason);
    ASSERT_NE(awaited, nullptr) << reason;
    ASSERT_TRUE(awaited->IsAwaited());
    EXPECT_EQ(awaited->Frames(), present->Frames()) << "the length is the note's, at load";
    EXPECT_EQ(awaited->Length(), present->Length());

    Mixer a(kRate), b(kRate);
    const VoiceId va = a.Play(present, 0.9f, c.loop), vb = b.Play(awaited, 0.9f, c.loop);
    ASSERT_NE(vb, kNoVoice) << "an awaited clip plays, silently";
    MixSilent(a, c.framesBefore);
    EXPECT_TRUE(MixSilent(b, c.framesBefore)) << "nothing heard before the file lands";
    ASSERT_EQ(a.IsPlaying(va), b.IsPlaying(vb));
    ASSERT_TRUE(b.IsPlaying(vb));
    ASSERT_EQ(b.Position(vb), a.Position(va)) << "the clock ran on without the file";
    const int expected = c.framesBefore % (c.loop ? present->Frames() : 1 << 30);
    EXPECT_EQ(b.Position(vb), static_cast<Seconds>(expected) / kRate);

    a.SetVolume(va, c.volumeAtArrival);
    b.SetVolume(vb, c.volumeAtArrival);
    EXPECT_EQ(late.NextToFetch(b), "late/steps.ogg");
    late.Arrived("late/steps.ogg", bytes, log_);
    EXPECT_FALSE(awaited->IsAwaited());
    EXPECT_TRUE(Logged(log_, "music arrived: steps"));
    EXPECT_EQ(late.Waiting(), 0);
    if (c.volumeAtArrival == 0) {
        EXPECT_TRUE(MixSilent(b, 30000)) << "muted";
        MixSilent(a, 30000);
        a.SetVolume(va, 0.9f);
        b.SetVolume(vb, 0.9f);
    }
    const std::vector<float> heardA = MixFrames(a, 6000), heardB = MixFrames(b, 6000);
    EXPECT_TRUE(std::ranges::any_of(heardB, [](float s) { return s != 0.0f; }));
    for (std::size_t i = 0; i < heardA.size(); ++i)
        ASSERT_NEAR(heardB[i], heardA[i], 1e-6f) << "sample " << i;
    EXPECT_EQ(a.Position(va), b.Position(vb));
}

INSTANTIATE_TEST_SUITE_P(Cases, LateMusicArrival,
                         ::testing::Values(ArrivalCase{"before its first frame", 0, false, 0.9f},
                                           ArrivalCase{"two seconds in", 100000, false, 0.9f},
                                           ArrivalCase{"after its loop point", 450000, true, 0.9f},
                                           ArrivalCase{"while muted, heard later", 150000, true,
                                                       0.0f}),
                         lumo::test::ByCaseName{});

// A piece whose file never comes plays out on the note's length: silent, ending in the same mix
// as the present piece, and a looping one goes on.
TEST(LateMusic, NeverArrivingPlaysOutOnItsLength) {
    Log log;
    log.SetEcho(false), log.SetCapture(true);
    const auto bytes = test::ReadAudioFixture("tone_stereo_44100.ogg");  // 0.5 s
    const auto present = StreamClip("tone", bytes, kRate);
    ASSERT_NE(present, nullptr);
    LateClips late;
    const auto awaited = late.Expect("tone", NoteOf("late/tone.ogg", *present->Encoded()), kRate);
    ASSERT_NE(awaited, nullptr);
    ASSERT_EQ(late.NextToFetch(Mixer(kRate)), "late/tone.ogg");
    late.Failed("late/tone.ogg", "HTTP 404", log);
    EXPECT_TRUE(
        Logged(log, "music not fetched, staying silent: tone from late/tone.ogg (HTTP 404)"));
    EXPECT_EQ(late.Dump()["late/tone.ogg"], "failed");

    Mixer a(kRate), b(kRate);
    const VoiceId onceA = a.Play(present), onceB = b.Play(awaited);
    const VoiceId loopB = b.Play(awaited, 1.0f, true);
    for (int frame = 0; frame < 60; ++frame) {
        MixSilent(a, kFrameBlock);
        ASSERT_TRUE(MixSilent(b, kFrameBlock));
        ASSERT_EQ(a.IsPlaying(onceA), b.IsPlaying(onceB)) << "frame " << frame;
        ASSERT_EQ(a.Position(onceA), b.Position(onceB)) << "frame " << frame;
    }
    EXPECT_FALSE(b.IsPlaying(onceB));
    EXPECT_TRUE(b.IsPlaying(loopB));
    // Headless too: the awaited piece is silent in the block a test reads, not read from samples
    // it does not have.
    Mixer headless(kRate);
    headless.Play(awaited, 1.0f, true);
    headless.Advance(1.0 / 60.0);
    ASSERT_FALSE(headless.LastBlock().empty());
    for (float sample : headless.LastBlock()) ASSERT_EQ(sample, 0.0f);
    // A file that comes after all is not taken: the piece was given up.
    late.Arrived("late/tone.ogg", bytes, log);
    EXPECT_TRUE(awaited->IsAwaited());
}

struct RefusedCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class LateMusicRefused : public ::testing::TestWithParam<RefusedCase> {};

// The note promised steps_mono_22050.ogg; what came is something else.
TEST_P(LateMusicRefused, StaysSilentWithOneLine) {
    const RefusedCase& c = GetParam();
    Log log;
    log.SetEcho(false), log.SetCapture(true);
    const auto promised =
        StreamClip("steps", test::ReadAudioFixture("steps_mono_22050.ogg"), kRate);
    ASSERT_NE(promised, nullptr);
    LateClips late;
    const auto awaited =
        late.Expect("steps", NoteOf("late/steps.ogg", *promised->Encoded()), kRate);
    Mixer mixer(kRate);
    const VoiceId voice = mixer.Play(awaited, 1.0f, true);
    MixSilent(mixer, 20000);
    late.Arrived("late/steps.ogg", c.bytes, log);
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_TRUE(log.Captured()[0].starts_with("music arrived unplayable, staying silent: steps ("))
        << log.Captured()[0];
    EXPECT_TRUE(log.Captured()[0].find(c.reason) != std::string::npos) << log.Captured()[0];
    EXPECT_TRUE(awaited->IsAwaited());
    EXPECT_EQ(late.Waiting(), 0);
    EXPECT_EQ(late.Dump()["late/steps.ogg"], "failed");
    EXPECT_TRUE(MixSilent(mixer, 20000));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.Position(voice), 40000.0 / kRate);
}

std::vector<std::uint8_t> FirstBytes(const char* file, std::size_t n) {
    auto bytes = test::ReadAudioFixture(file);
    bytes.resize(std::min(n, bytes.size()));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateMusicRefused,
    ::testing::Values(RefusedCase{"another piece", test::ReadAudioFixture("tone_mono_22050.ogg"),
                                  "another stream than promised"},
                      RefusedCase{"cut inside its headers", FirstBytes("steps_mono_22050.ogg", 60),
                                  ""},
                      RefusedCase{"a web page", Bytes("<html>not found</html>"), "not Ogg"},
                      RefusedCase{"nothing", {}, "not Ogg"}),
    lumo::test::ByCaseName{});

// The file the game plays loudest now is fetched first (a piece fading in from silence counts
// as playing), then the others in the order the loading met them, each once; a file several
// settings name is one clip.
TEST(LateMusic, FetchesThePlayingPieceFirstAndEachFileOnce) {
    LateClips late;
    const EncodedSound shape{{}, 1, 22050, 44100};
    const auto first = late.Expect("a", NoteOf("late/a.ogg", shape), kRate);
    const auto second = late.Expect("b", NoteOf("late/b.ogg", shape), kRate);
    const auto third = late.Expect("c", NoteOf("late/c.ogg", shape), kRate);
    const auto fourth = late.Expect("d", NoteOf("late/d.ogg", shape), kRate);
    EXPECT_EQ(late.Expect("b again", NoteOf("late/b.ogg", shape), kRate), second);
    Mixer mixer(kRate);
    mixer.Play(fourth, 0.0f);
    EXPECT_EQ(late.NextToFetch(mixer), "late/d.ogg") << "fading in from silence";
    mixer.Play(third, 0.2f);
    mixer.Play(second, 0.7f);
    EXPECT_EQ(late.NextToFetch(mixer), "late/b.ogg");
    EXPECT_EQ(late.NextToFetch(mixer), "late/c.ogg");
    EXPECT_EQ(late.NextToFetch(mixer), "late/a.ogg");
    EXPECT_EQ(late.NextToFetch(mixer), std::nullopt);
    EXPECT_EQ(late.Waiting(), 4);
    EXPECT_EQ(late.Dump(), (nlohmann::json{{"late/a.ogg", "asked"},
                                           {"late/b.ogg", "asked"},
                                           {"late/c.ogg", "asked"},
                                           {"late/d.ogg", "asked"}}));
    EXPECT_TRUE(first->IsAwaited());
}

struct NoteCase {
    std::string name;
    std::string text;
    std::string reason;  // empty: read
};
void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.name;
}

class LateNoteRead : public ::testing::TestWithParam<NoteCase> {};

TEST_P(LateNoteRead, ReadsANoteOrSaysWhyNot) {
    const NoteCase& c = GetParam();
    const auto bytes = Bytes(c.text);
    EXPECT_EQ(LooksLikeLateNote(bytes), c.text.starts_with("lumo music to follow"));
    std::string reason;
    const auto note = ReadLateNote(bytes, reason);
    if (c.reason.empty()) {
        ASSERT_TRUE(note) << reason;
        EXPECT_EQ(note->file, "late/external/sounds/music/story.ogg");
        EXPECT_EQ(note->channels, 1);
        EXPECT_EQ(note->sampleRate, 22050);
        EXPECT_EQ(note->frames, 2646000);
    } else {
        EXPECT_FALSE(note);
        EXPECT_TRUE(reason.find(c.reason) != std::string::npos) << reason;
    }
}

const std::string kHead = "lumo music to follow\n";
const std::string kFile = "file late/external/sounds/music/story.ogg\n";
const std::string kShape = "channels 1\nrate 22050\nframes 2646000\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LateNoteRead,
    ::testing::Values(
        NoteCase{"as the tool writes it", kHead + kFile + kShape, ""},
        NoteCase{
            "windows line ends, blank line, keys in another order",
            "lumo music to follow\r\nframes 2646000\r\n\r\nrate 22050\r\nchannels 1\r\n" + kFile,
            ""},
        NoteCase{"another first line", "lumo music to follow soon\n" + kFile + kShape,
                 "not a note"},
        NoteCase{"no length", kHead + kFile + "channels 1\nrate 22050\n", "no `frames`"},
        NoteCase{"no file", kHead + kShape, "no `file`"},
        NoteCase{"a key twice", kHead + kFile + kShape + "rate 22050\n", "`rate` given twice"},
        NoteCase{"an unknown key", kHead + kFile + kShape + "bitrate 16\n", "unknown key"},
        NoteCase{"a line without a value", kHead + kFile + kShape + "frames\n", "not `key value`"},
        NoteCase{"three channels", kHead + kFile + "channels 3\nrate 22050\nframes 5\n",
                 "`channels` out of range"},
        NoteCase{"a rate too low", kHead + kFile + "channels 1\nrate 100\nframes 5\n",
                 "`rate` out of range"},
        NoteCase{"no frames at all", kHead + kFile + "channels 1\nrate 22050\nframes 0\n",
                 "`frames` out of range"},
        NoteCase{"frames not a number", kHead + kFile + "channels 1\nrate 22050\nframes 12x\n",
                 "`frames` out of range"},
        NoteCase{"a file climbing out", kHead + "file late/../../secret.ogg\n" + kShape,
                 "not a file below"},
        NoteCase{"an absolute file", kHead + "file /etc/passwd\n" + kShape, "not a file below"},
        NoteCase{"a file on another site", kHead + "file https://example.org/a.ogg\n" + kShape,
                 "not a file below"},
        NoteCase{"far too long", kHead + kFile + kShape + std::string(2000, '\n'), "too long"}),
    lumo::test::ByCaseName{});

}  // namespace
}  // namespace engine
