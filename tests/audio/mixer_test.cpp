#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "tests/support/param_names.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
// One step at 60 per second, which is 800 frames at kRate.
constexpr Seconds kFrame = 1.0 / 60.0;

// The rate can be set apart from the mixer's, both to test mixers at other rates and to make a
// clip that does not fit.
std::shared_ptr<const AudioClip> ConstantClip(int frames, float value, int rate = kRate) {
    return std::make_shared<const AudioClip>("constant", rate,
                                             std::vector<float>(frames * 2, value));
}

// Left and right both count up 0, 1, 2, ... scaled small, so each output frame names the clip
// frame it came from.
std::shared_ptr<const AudioClip> RampClip(int frames) {
    // Dividing by 1024 is exact in a float. The values stay below full scale for up to 1024
    // frames, so clamping does not disturb the frame numbers.
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) s.insert(s.end(), 2, i / 1024.0f);
    return std::make_shared<const AudioClip>("ramp", kRate, std::move(s));
}

std::vector<float> MixFrames(Mixer& m, int frames) {
    std::vector<float> out(frames * 2, 123.0f);  // junk: Mix must overwrite it
    m.Mix(out.data(), frames);
    return out;
}

void ExpectAll(std::span<const float> block, float value) {
    // An empty block would otherwise pass without a single comparison.
    ASSERT_FALSE(block.empty());
    for (std::size_t i = 0; i < block.size(); ++i) ASSERT_FLOAT_EQ(block[i], value) << "at " << i;
}

class AudioMixerHalfSecond : public ::testing::TestWithParam<int> {};

// At 22050 Hz a 1/60 s frame is 367.5 sample frames, so this also pins the fractional carry.
TEST_P(AudioMixerHalfSecond, PlayingThroughFrame29EndedAfterFrame30) {
    // Half a second is 30 steps at every rate. At 22050 Hz the clip has 11025 frames and 29 steps
    // cover 10657.5, so at least 367 frames remain; step 30 uses up exactly those left.
    const int rate = GetParam();
    Mixer m(rate);
    const VoiceId id = m.Play(ConstantClip(rate / 2, 0.1f, rate), 1.0f, false);
    ASSERT_TRUE(m.IsPlaying(id));
    for (int frame = 1; frame <= 29; ++frame) {
        m.Advance(kFrame);
        ASSERT_TRUE(m.IsPlaying(id)) << "after frame " << frame;
    }
    m.Advance(kFrame);
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_EQ(m.ActiveVoices(), 0);
}

// The parentheses round the name generator keep the comma inside its braces from splitting it into
// two macro arguments.
INSTANTIATE_TEST_SUITE_P(Rates, AudioMixerHalfSecond, ::testing::Values(48000, 44100, 22050),
                         (lumo::test::ByNumber{"", "Hz"}));

struct CarryCase {
    int rate;
    int fps;
};
// "48000Hz60fps".
std::string CarryName(const CarryCase& c) {
    return std::to_string(c.rate) + "Hz" + std::to_string(c.fps) + "fps";
}
void PrintTo(const CarryCase& c, std::ostream* os) {
    *os << CarryName(c);
}

class AudioMixerCarry : public ::testing::TestWithParam<CarryCase> {};

// 60 fps is what the game runs at; the other step rates are ones where summing dt * rate in
// floating point lands a hair under a whole frame, which must not lose that frame.
TEST_P(AudioMixerCarry, OneSecondOfStepsMixesExactlyOneSecondOfFrames) {
    const auto [rate, fps] = GetParam();
    Mixer m(rate);
    long long total = 0;
    for (int second = 1; second <= 60; ++second) {
        for (int i = 0; i < fps; ++i) {
            m.Advance(1.0 / fps);
            const auto frames = static_cast<long long>(m.LastBlock().size() / 2);
            // A step may differ from the whole-number share by one frame at most: 22050 / 60 gives
            // blocks of 367 or 368, and 8000 / 90 gives 88 or 89.
            ASSERT_GE(frames, rate / fps);
            ASSERT_LE(frames, rate / fps + 1);
            total += frames;
        }
        // The running total is checked after each second for a minute, so a fraction lost or
        // gained cannot build up unnoticed.
        ASSERT_EQ(total, static_cast<long long>(rate) * second) << "after second " << second;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioMixerCarry,
                         ::testing::Values(CarryCase{48000, 60}, CarryCase{44100, 60},
                                           CarryCase{22050, 60}, CarryCase{8000, 60},
                                           CarryCase{48000, 144}, CarryCase{8000, 90},
                                           CarryCase{32000, 24}),
                         [](const auto& info) { return CarryName(info.param); });

TEST(AudioMixer, OneFrameLongerThanAStepStillPlaysIntoTheNextStep) {
    Mixer m(kRate);
    const VoiceId id = m.Play(ConstantClip(801, 0.5f), 1.0f, false);
    m.Advance(kFrame);  // 800 frames
    EXPECT_TRUE(m.IsPlaying(id));
    EXPECT_DOUBLE_EQ(m.Position(id), 800.0 / kRate);
    m.Advance(kFrame);
    EXPECT_FALSE(m.IsPlaying(id));
    // Index 0 is the left sample of the clip's last frame, and index 2 that of the frame after it.
    // The voice ended inside this block, yet its one remaining frame is still heard.
    EXPECT_FLOAT_EQ(m.LastBlock()[0], 0.5f);
    EXPECT_FLOAT_EQ(m.LastBlock()[2], 0.0f);  // silence after the clip's end
}

TEST(AudioMixer, OutputIsValueTimesVolumeTimesMaster) {
    Mixer m(kRate);
    m.SetMasterVolume(0.8f);
    m.Play(ConstantClip(kRate, 0.5f), 0.5f, false);
    m.Advance(kFrame);
    // The three factors multiply to 0.2, well below the clamp, so the product itself is what is
    // checked.
    ExpectAll(m.LastBlock(), 0.5f * 0.5f * 0.8f);
}

TEST(AudioMixer, SetVolumeTakesEffectInTheNextBlock) {
    Mixer m(kRate);
    const VoiceId id = m.Play(ConstantClip(kRate, 0.5f), 1.0f, false);
    m.Advance(kFrame);
    ExpectAll(m.LastBlock(), 0.5f);
    m.SetVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(m.Volume(id), 0.25f);
    m.Advance(kFrame);
    ExpectAll(m.LastBlock(), 0.125f);
}

TEST(AudioMixer, BadVolumesCountAsSilence) {
    Mixer m(kRate);
    const VoiceId id = m.Play(ConstantClip(kRate, 0.5f), -2.0f, false);
    EXPECT_FLOAT_EQ(m.Volume(id), 0.0f);
    // NaN needs its own check because it spreads: any sum that includes it is NaN, so one bad
    // volume could spoil the other voices in the block too.
    m.SetVolume(id, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m.Volume(id), 0.0f);
    m.Advance(kFrame);
    ExpectAll(m.LastBlock(), 0.0f);
}

TEST(AudioMixer, LoopWrapsSeamlesslyAndKeepsPlaying) {
    Mixer m(kRate);
    const VoiceId id = m.Play(RampClip(100), 1.0f, true);
    // 250 frames in one call cross the loop point twice, at frames 100 and 200, and stop 50 frames
    // into the third pass. Position counts from the start of the current pass, hence 50 and not
    // 250.
    const auto out = MixFrames(m, 250);
    for (int i = 0; i < 250; ++i) {
        ASSERT_FLOAT_EQ(out[i * 2], (i % 100) / 1024.0f) << "frame " << i;
        ASSERT_FLOAT_EQ(out[i * 2 + 1], (i % 100) / 1024.0f) << "frame " << i;
    }
    EXPECT_TRUE(m.IsPlaying(id));
    EXPECT_DOUBLE_EQ(m.Position(id), 50.0 / kRate);
    for (int i = 0; i < 600; ++i) m.Advance(kFrame);  // ten seconds
    EXPECT_TRUE(m.IsPlaying(id));
}

TEST(AudioMixer, TurningLoopOffEndsAtTheEndOfTheCurrentPass) {
    Mixer m(kRate);
    const VoiceId id = m.Play(RampClip(100), 1.0f, true);
    // 130 frames leave the voice at frame 30 of its second pass. With the loop off, 70 frames
    // remain: output frame 69 is the clip's frame 99 and frame 70 is silent.
    MixFrames(m, 130);
    m.SetLoop(id, false);
    const auto out = MixFrames(m, 100);
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_FLOAT_EQ(out[0], 30 / 1024.0f);
    EXPECT_FLOAT_EQ(out[69 * 2], 99 / 1024.0f);
    EXPECT_FLOAT_EQ(out[70 * 2], 0.0f);
}

TEST(AudioMixer, VoicesSumIncludingCopiesOfOneClip) {
    Mixer m(kRate);
    const auto quarter = ConstantClip(kRate, 0.25f);
    m.Play(quarter, 1.0f, false);
    m.Play(quarter, 1.0f, false);
    // A volume above 1 amplifies: 0.1 * 2.0 adds 0.2 to the two quarters, 0.7 in all.
    m.Play(ConstantClip(kRate, 0.1f), 2.0f, false);
    EXPECT_EQ(m.ActiveVoices(), 3);
    m.Advance(kFrame);
    ExpectAll(m.LastBlock(), 0.25f + 0.25f + 0.2f);
}

TEST(AudioMixer, SumIsClampedToFullScale) {
    Mixer m(kRate);
    // Three voices add up to 1.5, or to -1.5 in the second mixer, and are cut to the nearest
    // limit. Separate mixers keep the two sets from cancelling out.
    for (int i = 0; i < 3; ++i) m.Play(ConstantClip(kRate, 0.5f), 1.0f, false);
    m.Advance(kFrame);
    ExpectAll(m.LastBlock(), 1.0f);
    Mixer n(kRate);
    for (int i = 0; i < 3; ++i) n.Play(ConstantClip(kRate, -0.5f), 1.0f, false);
    n.Advance(kFrame);
    ExpectAll(n.LastBlock(), -1.0f);
}

TEST(AudioMixer, StopSilencesOnlyThatVoice) {
    Mixer m(kRate);
    const VoiceId a = m.Play(ConstantClip(kRate, 0.25f), 1.0f, true);
    const VoiceId b = m.Play(ConstantClip(kRate, 0.5f), 1.0f, true);
    m.Stop(a);
    EXPECT_FALSE(m.IsPlaying(a));
    EXPECT_TRUE(m.IsPlaying(b));
    m.Advance(kFrame);
    ExpectAll(m.LastBlock(), 0.5f);
}

TEST(AudioMixer, StaleIdsAreHarmlessAndNeverReused) {
    Mixer m(kRate);
    const VoiceId old = m.Play(ConstantClip(10, 0.5f), 1.0f, false);
    // Mixing exactly the clip's 10 frames ends the voice by itself, so its id goes stale without a
    // Stop.
    MixFrames(m, 10);
    ASSERT_FALSE(m.IsPlaying(old));
    const VoiceId fresh = m.Play(ConstantClip(kRate, 0.5f), 1.0f, false);
    EXPECT_NE(fresh, old);
    // None of these calls may touch the newer voice. If its id had been reused, the stop or the
    // zero volume would show up as silence in the block below.
    m.Stop(old);
    m.SetVolume(old, 0.0f);
    m.SetLoop(old, true);
    EXPECT_FALSE(m.IsPlaying(old));
    EXPECT_EQ(m.Position(old), 0.0);
    EXPECT_EQ(m.Volume(old), 0.0f);
    EXPECT_TRUE(m.IsPlaying(fresh));
    m.Advance(kFrame);
    ExpectAll(m.LastBlock(), 0.5f);
}

TEST(AudioMixer, RefusesClipsItCannotPlayRight) {
    Mixer m(kRate);
    // A refused clip takes up no voice. The cases are no clip, a clip without frames, which has
    // nothing to loop over, and a 44100 Hz clip that would run too fast at 48000 because the mixer
    // does not convert rates.
    EXPECT_EQ(m.Play(nullptr, 1.0f, false), kNoVoice);
    EXPECT_EQ(m.Play(ConstantClip(0, 0.5f), 1.0f, true), kNoVoice);
    EXPECT_EQ(m.Play(ConstantClip(100, 0.5f, 44100), 1.0f, false), kNoVoice);
    EXPECT_FALSE(m.IsPlaying(kNoVoice));
    EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(AudioMixer, PositionFollowsMixedTime) {
    Mixer m(kRate);
    const VoiceId id = m.Play(ConstantClip(kRate, 0.5f), 1.0f, false);
    // 15 steps of 800 frames are 12000, a quarter of the rate.
    for (int i = 0; i < 15; ++i) m.Advance(kFrame);
    EXPECT_DOUBLE_EQ(m.Position(id), 0.25);
}

TEST(AudioMixer, LongAdvanceMixesAllOfItInOneSecondBlocks) {
    Mixer m(kRate);
    const VoiceId shortOne = m.Play(ConstantClip(2 * kRate, 0.5f), 1.0f, false);
    const VoiceId longOne = m.Play(ConstantClip(3 * kRate, 0.25f), 1.0f, false);
    // This is mixed as blocks of 1, 1 and 0.5 seconds, and LastBlock holds only the final one. Its
    // 24000 stereo frames are 48000 floats, which is why its size equals kRate.
    m.Advance(2.5);
    EXPECT_FALSE(m.IsPlaying(shortOne));
    EXPECT_DOUBLE_EQ(m.Position(longOne), 2.5);
    // The last block is the final half second, after the short clip ended.
    EXPECT_EQ(m.LastBlock().size(), static_cast<std::size_t>(kRate));
    ExpectAll(m.LastBlock(), 0.25f);
}

// Headless, the last block is only mixed when somebody reads it. It must hold exactly what
// mixing it at once would have: a loop wrapping inside it, a voice ending inside it, the clamp,
// and the volumes of that moment, whatever changes before it is read.
TEST(AudioMixer, TheLastBlockReadLaterIsTheBlockAsMixedAtOnce) {
    Mixer later(kRate), atOnce(kRate);
    for (Mixer* m : {&later, &atOnce}) {
        m->SetMasterVolume(0.8f);
        m->Play(RampClip(300), 0.5f, true);                   // wraps inside every block
        m->Play(ConstantClip(kRate / 60 + 500, 0.9f), 1.0f);  // ends inside the second block
        m->Play(ConstantClip(kRate, 0.7f), 1.0f);             // with the one above, over full scale
        m->Play(ConstantClip(kRate, 0.3f), 0.0f);             // silent
    }
    const int frames = kRate / 60;
    for (int step = 0; step < 3; ++step) {
        later.Advance(kFrame);
        const std::vector<float> expected = MixFrames(atOnce, frames);
        // Changes after the block, made to both: they must not reach the block already made.
        for (Mixer* m : {&later, &atOnce}) {
            m->SetMasterVolume(0.5f + 0.25f * static_cast<float>(step));
            m->Stop(static_cast<VoiceId>(4 - step));
        }
        const std::span<const float> block = later.LastBlock();
        ASSERT_EQ(block.size(), expected.size());
        for (std::size_t i = 0; i < block.size(); ++i)
            ASSERT_EQ(block[i], expected[i]) << "step " << step << ", sample " << i;
    }
}

TEST(AudioMixer, MixWithNoVoicesIsSilence) {
    Mixer m(kRate);
    // The helper fills the buffer with junk first, so zeros here prove that Mix writes silence
    // even with nothing to play.
    const auto out = MixFrames(m, 64);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

class RecordingOutput : public platform::AudioOutput {
  public:
    int SampleRate() const override { return kRate; }
    int QueuedFrames() const override { return queued; }
    void Queue(const float* samples, int frames) override {
        queued += frames;
        received.insert(received.end(), samples, samples + frames * 2);
    }
    int queued = 0;
    std::vector<float> received;
};

TEST(AudioMixer, PumpTopsTheQueueUpToTheTarget) {
    Mixer m(kRate);
    RecordingOutput out;
    out.queued = 300;
    const VoiceId id = m.Play(ConstantClip(kRate, 0.5f), 1.0f, false);
    // 300 frames are already waiting, so 1024 - 300 = 724 are mixed, and the voice moves on by
    // just that many.
    m.Pump(out, 1024);
    EXPECT_EQ(out.queued, 1024);
    ASSERT_EQ(out.received.size(), 724u * 2);
    ExpectAll(out.received, 0.5f);
    EXPECT_DOUBLE_EQ(m.Position(id), 724.0 / kRate);
    // Already full: nothing more is mixed, so the voice does not run ahead of the device.
    m.Pump(out, 1024);
    EXPECT_EQ(out.received.size(), 724u * 2);
    EXPECT_DOUBLE_EQ(m.Position(id), 724.0 / kRate);
}

TEST(AudioMixer, PumpSkipsWhatADeviceThatRanDryCouldNotPlay) {
    Mixer m(kRate);
    RecordingOutput out;
    const VoiceId id = m.Play(ConstantClip(kRate * 4, 0.5f), 1.0f, false);
    // The device is empty here as well, but on the first pump nothing is skipped: the voice stands
    // at 1024 frames, just what was queued.
    m.Pump(out, 1024, kFrame);
    ASSERT_DOUBLE_EQ(m.Position(id), 1024.0 / kRate);
    // A normal frame: the device played 800 frames and still holds some; nothing is skipped.
    out.queued -= 800;
    m.Pump(out, 1024, kFrame);
    EXPECT_DOUBLE_EQ(m.Position(id), 1824.0 / kRate);
    // A quarter-second stall: the device played its 1024 frames, then waited. The voice skips
    // the rest of the quarter second, so what plays next is where the game clock is.
    out.queued = 0;
    m.Pump(out, 1024, 0.25);
    // In frames: 800 played earlier, 1024 played from the queue during the stall, and 12000 - 1024
    // = 10976 skipped. That makes 12800, equal to the elapsed 800 + 12000. The check takes off the
    // 1024 frames just queued, since the voice's position runs ahead of the device by what is
    // waiting.
    const double played = 1824.0 - 1024.0 + 1024.0 + (0.25 * kRate - 1024.0);
    EXPECT_DOUBLE_EQ(m.Position(id) - 1024.0 / kRate, played / kRate);
    // Without a known frame length nothing is skipped.
    out.queued = 0;
    const double before = m.Position(id);
    // Leaving out the frame length means the stall cannot be measured, so an empty queue is simply
    // refilled and the voice moves on by 1024 frames.
    m.Pump(out, 1024);
    EXPECT_DOUBLE_EQ(m.Position(id), before + 1024.0 / kRate);
}

}  // namespace
}  // namespace engine
