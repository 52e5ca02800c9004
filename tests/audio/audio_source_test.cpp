/*
 * Checks an audio source component through a complete test engine: the tests call the source, step
 * the engine, then read the mixer's voice count and its last mixed block. Clips hold one constant
 * value, so a block's expected level is simply clip value times volume. Each step mixes 800 frames
 * at 48000 Hz, which makes the half-second clip last exactly 30 steps; the step counts in the
 * tests rest on that.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "tests/support/log_lines.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

constexpr int kRate = 48000;  // the test engine's mixer rate

// The clip is built at the mixer's own rate, since the mixer plays samples as they are. Length
// times rate is cut to whole frames, and each frame takes two floats: 0.5 s gives 24000 frames and
// 48000 floats.
std::shared_ptr<const AudioClip> ConstantClip(std::string name, Seconds length, float value) {
    const int frames = static_cast<int>(length * kRate);
    return std::make_shared<const AudioClip>(std::move(name), kRate,
                                             std::vector<float>(frames * 2, value));
}

void ExpectBlockIs(std::span<const float> block, float value) {
    // Without this an empty block would pass, as the loop would compare nothing.
    ASSERT_FALSE(block.empty());
    for (std::size_t i = 0; i < block.size(); ++i) ASSERT_FLOAT_EQ(block[i], value) << "at " << i;
}

// GoogleTest builds a new fixture for each test, so voices, scene objects and log lines do not
// carry over from one test to the next.
class AudioSourceTest : public ::testing::Test {
  protected:
    Mixer& mixer() { return t.engine->GetMixer(); }
    AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool loop = false,
                            float volume = 1.0f) {
        // Each call makes another object with this same name, which the log test expects to find
        // in the message.
        Object* o = t.scene().CreateObject("speaker");
        return o->AddComponent<AudioSource>(std::move(clip), loop, volume);
    }
    int LogLinesContaining(const std::string& text) {
        return lumo::test::CountLogLines(t.engine->GetLog(), text);
    }

    lumo::test::TestEngine t;
    std::shared_ptr<const AudioClip> halfSecond = ConstantClip("half", 0.5, 0.5f);
};

TEST_F(AudioSourceTest, PlayingFromPlayUntilTheMixerHasMixedTheLastFrame) {
    AudioSource* s = MakeSource(halfSecond);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    t.Step(29);
    EXPECT_TRUE(s->IsPlaying());
    t.Step(1);  // frame 30 mixes the clip's last of 24000 frames
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilLoopIsTurnedOff) {
    AudioSource* s = MakeSource(halfSecond, /*loop=*/true);
    s->Play();
    t.Step(120);  // four times the clip
    EXPECT_TRUE(s->IsPlaying());
    // 120 steps are 96000 frames, exactly four passes, so the voice stands at a loop point here
    // and needs the full 30 steps to finish one more.
    s->SetLoop(false);
    t.Step(30);  // at most one more pass of the clip
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningOnOneVoice) {
    AudioSource* s = MakeSource(halfSecond);
    s->Play();
    t.Step(20);
    // After 20 steps only 8000 frames, or 10 steps, were left. Still playing 29 steps later is
    // therefore possible only if the clip began again, and the single voice shows that the earlier
    // one was replaced.
    s->Play();
    EXPECT_EQ(mixer().ActiveVoices(), 1);
    t.Step(29);
    EXPECT_TRUE(s->IsPlaying()) << "the restart plays the whole clip again";
    t.Step(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeChangeIsHeardInTheNextMixedFrame) {
    AudioSource* s = MakeSource(ConstantClip("long", 2.0, 0.5f), false, 1.0f);
    s->Play();
    t.Step();
    ExpectBlockIs(mixer().LastBlock(), 0.5f);
    s->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(s->Volume(), 0.25f);
    t.Step();
    ExpectBlockIs(mixer().LastBlock(), 0.125f);
    s->SetVolume(-3.0f);  // out of range counts as silence
    t.Step();
    ExpectBlockIs(mixer().LastBlock(), 0.0f);
    // A volume of zero silences the voice but does not end it; it keeps running through its clip.
    EXPECT_TRUE(s->IsPlaying());
}

// The volume given at construction must reach the voice in its very first block, with no SetVolume
// call: 0.5 * 0.5 = 0.25.
TEST_F(AudioSourceTest, StartsWithTheVolumeItHas) {
    AudioSource* s = MakeSource(ConstantClip("long", 2.0, 0.5f), false, 0.5f);
    s->Play();
    t.Step();
    ExpectBlockIs(mixer().LastBlock(), 0.25f);
}

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the engine and
    // the source as arguments.
    void (*act)(lumo::test::TestEngine&, AudioSource&);
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time and make it ambiguous.
class AudioSourceStops : public AudioSourceTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AudioSourceStops, SilencesEveryVoice) {
    AudioSource* s = MakeSource(halfSecond, /*loop=*/true);
    s->Play();
    // The one-shot lasts a second, so it cannot run out by itself within the step or two that
    // follow.
    s->PlayOneShot(ConstantClip("ping", 1.0, 0.1f));
    ASSERT_EQ(mixer().ActiveVoices(), 2);
    // Some cases destroy the source's object, so the checks after this go through the mixer and
    // leave s alone.
    GetParam().act(t, *s);
    EXPECT_EQ(mixer().ActiveVoices(), 0);
    t.Step();
    ExpectBlockIs(mixer().LastBlock(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, AudioSourceStops,
    ::testing::Values(
        StopCase{"Stop", [](lumo::test::TestEngine&, AudioSource& s) { s.Stop(); }},
        StopCase{"Disable", [](lumo::test::TestEngine&, AudioSource& s) { s.SetEnabled(false); }},
        StopCase{"Deactivate",
                 [](lumo::test::TestEngine&, AudioSource& s) { s.GetObject().SetActive(false); }},
        StopCase{"Destroy",
                 [](lumo::test::TestEngine& t, AudioSource& s) {
                     t.scene().Destroy(&s.GetObject());
                     // This case steps before the voices are counted. The other four must have
                     // silenced them by the time their call returns.
                     t.Step();
                 }},
        StopCase{"Reload",
                 [](lumo::test::TestEngine& t, AudioSource&) { t.scene().DestroyAll(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Enabling again does not resume the sound; it takes a new Play.
TEST_F(AudioSourceTest, StoppedSourceStaysStoppedWhenEnabledAgain) {
    AudioSource* s = MakeSource(halfSecond, true);
    s->Play();
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PlayWhileDisabledOrWithoutClipIsLoggedAndIgnored) {
    AudioSource* s = MakeSource(halfSecond);
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(LogLinesContaining("audio source play ignored: speaker is inactive or disabled"), 1);

    AudioSource* empty = MakeSource(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_EQ(LogLinesContaining("has no clip"), 1);
    EXPECT_EQ(mixer().ActiveVoices(), 0);
}

// The old voice ends at once, without a step, and the new clip does not start by itself.
TEST_F(AudioSourceTest, SetClipStopsWhatPlays) {
    AudioSource* s = MakeSource(halfSecond, true);
    s->Play();
    s->SetClip(ConstantClip("other", 1.0, 0.2f));
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(mixer().ActiveVoices(), 0);
    EXPECT_EQ(s->Clip()->Name(), "other");
}

// One-shots need no clip on the source. Each is scaled by its own volume and the source's current
// one: at 0.5 the two give 0.1 + 0.2 = 0.3, and raising the source to 1.0 lifts voices already
// sounding to 0.2 + 0.4 = 0.6.
TEST_F(AudioSourceTest, OneShotsOverlapFollowVolumeAndDoNotCountAsPlaying) {
    AudioSource* s = MakeSource(nullptr, false, 0.5f);
    auto ping = ConstantClip("ping", 0.5, 0.2f);
    s->PlayOneShot(ping, 1.0f);
    s->PlayOneShot(ping, 2.0f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(mixer().ActiveVoices(), 2);
    t.Step();
    ExpectBlockIs(mixer().LastBlock(), 0.2f * 0.5f + 0.2f * 1.0f);
    s->SetVolume(1.0f);
    t.Step();
    ExpectBlockIs(mixer().LastBlock(), 0.2f * 1.0f + 0.2f * 2.0f);
    // With the two steps above this makes 30, the whole half second.
    t.Step(28);
    EXPECT_EQ(mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, DumpReportsClipPlayingLoopAndVolume) {
    AudioSource* s = MakeSource(halfSecond, true, 0.75f);
    s->Play();
    nlohmann::json entry;
    s->Dump(entry);
    EXPECT_EQ(entry["audioSource"]["clip"], "half");
    EXPECT_EQ(entry["audioSource"]["playing"], true);
    EXPECT_EQ(entry["audioSource"]["loop"], true);
    EXPECT_FLOAT_EQ(entry["audioSource"]["volume"].get<float>(), 0.75f);

    AudioSource* empty = MakeSource(nullptr);
    nlohmann::json other;
    empty->Dump(other);
    EXPECT_TRUE(other["audioSource"]["clip"].is_null());
    EXPECT_EQ(other["audioSource"]["playing"], false);
    EXPECT_EQ(other["audioSource"]["loop"], false);

    // The scene dump carries it on the object's entry.
    nlohmann::json scene = t.engine->DumpScene();
    // Index 0 is the object of the first source made, so creating another object before it would
    // break this check.
    EXPECT_EQ(scene["objects"][0]["audioSource"]["clip"], "half");
}

TEST_F(AudioSourceTest, CloneOfATemplateHasTheFieldsButNotTheVoice) {
    Object* speaker = t.scene().CreateObject("speaker");
    AudioSource* original = speaker->AddComponent<AudioSource>(halfSecond, true, 0.3f);
    original->Play();
    Object* copyObject = t.scene().Instantiate(*speaker);
    auto* copy = copyObject->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    // This compares pointers: the copy shares the clip itself and does not duplicate its samples.
    EXPECT_EQ(copy->Clip(), halfSecond);
    EXPECT_TRUE(copy->Loop());
    EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
    EXPECT_FALSE(copy->IsPlaying());

    // From here on, playing, stopping and changing the volume of one must leave the other
    // untouched.
    copy->Play();
    original->Stop();
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(original->IsPlaying());
    copy->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(original->Volume(), 0.3f);
}

TEST_F(AudioSourceTest, TemplateCopiesPlayIndependently) {
    Object* templ = t.scene().CreateObject("sfx");
    templ->AddComponent<AudioSource>(halfSecond);
    // The template is inactive, so each copy is activated before Play, which is ignored on an
    // inactive object.
    templ->SetActive(false);
    Object* a = t.scene().Instantiate(*templ);
    a->SetActive(true);
    a->GetComponent<AudioSource>()->Play();
    t.Step(15);
    Object* b = t.scene().Instantiate(*templ);
    b->SetActive(true);
    b->GetComponent<AudioSource>()->Play();
    EXPECT_EQ(mixer().ActiveVoices(), 2);
    // The first copy has now had 15 + 15 = 30 steps and is over; the second has had 15 and is
    // halfway.
    t.Step(15);
    EXPECT_FALSE(a->GetComponent<AudioSource>()->IsPlaying());
    EXPECT_TRUE(b->GetComponent<AudioSource>()->IsPlaying());
    EXPECT_FALSE(templ->GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
}  // namespace engine
