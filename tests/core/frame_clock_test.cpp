// The frame's clocks when the app is away or stalls: a long frame counts for at most the
// longest step, and while the app is in the background the game clock and the sound hold
// together and go on together when it comes back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

constexpr int kRate = 48000;  // the test engine's mixer rate
constexpr Seconds kFrame = 1.0 / 60.0;

class Host : public ComponentOf<Host> {};

Routine NoteAfter(Seconds seconds, bool& done) {
    co_await WaitSeconds(seconds);
    done = true;
}

struct FrameClockTest : ::testing::Test {
    lumo::test::TestEngine t;
    Engine& engine() { return *t.engine; }
    AudioSource* music = nullptr;

    FrameClockTest() {
        auto clip = std::make_shared<const AudioClip>("music", kRate,
                                                      std::vector<float>(kRate * 20 * 2, 0.1f));
        Object* o = t.scene().CreateObject("speaker");
        music = o->AddComponent<AudioSource>(clip);
        music->Play();
    }
    Seconds MusicTime() const { return t.engine->GetMixer().Position(MusicVoice()); }
    VoiceId MusicVoice() const {
        // The source's voice is the only one playing, and ids count up from 1.
        return 1;
    }
    void Push(platform::InputEvent::Type type) {
        platform::InputEvent e;
        e.type = type;
        engine().PushEvent(e);
    }
};

TEST_F(FrameClockTest, ALongFrameCountsForTheLongestStepOnEveryClockAndTheSound) {
    t.Step(6);
    const Time before = engine().GetTime();
    const Seconds musicBefore = MusicTime();
    engine().Frame(3.0);  // a stall of three seconds
    const Time& after = engine().GetTime();
    EXPECT_DOUBLE_EQ(after.deltaTime, Time::kLongestFrameStep);
    EXPECT_DOUBLE_EQ(after.time - before.time, Time::kLongestFrameStep);
    EXPECT_DOUBLE_EQ(after.unscaledTime - before.unscaledTime, Time::kLongestFrameStep);
    EXPECT_NEAR(MusicTime() - musicBefore, Time::kLongestFrameStep, 1.0 / kRate);
    // Shorter frames count as they are.
    engine().Frame(0.2);
    EXPECT_DOUBLE_EQ(engine().GetTime().deltaTime, 0.2);
}

TEST_F(FrameClockTest, InTheBackgroundGameClockSoundAndWaitsHoldAndGoOnTogether) {
    bool done = false;
    Object* o = t.scene().CreateObject("host");
    o->AddComponent<Host>()->StartRoutine(NoteAfter(0.5, done));
    t.Step(6);  // 0.1 s
    Push(platform::InputEvent::Type::WillEnterBackground);
    t.Step();
    EXPECT_TRUE(engine().InBackground());
    const Seconds clock = engine().GetTime().time;
    const Seconds musicAt = MusicTime();
    t.Step(120);  // two seconds away
    EXPECT_DOUBLE_EQ(engine().GetTime().time, clock);
    EXPECT_DOUBLE_EQ(engine().GetTime().deltaTime, 0);
    EXPECT_DOUBLE_EQ(MusicTime(), musicAt);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(done) << "a game-time wait holds while the app is away";

    Push(platform::InputEvent::Type::EnteredForeground);
    t.Step();
    EXPECT_FALSE(engine().InBackground());
    EXPECT_DOUBLE_EQ(engine().GetTime().time, clock + kFrame);
    EXPECT_NEAR(MusicTime(), musicAt + kFrame, 1.0 / kRate);
    // Game clock and sound stayed together: they differ now by what they differed before.
    t.Step(30);
    EXPECT_NEAR(MusicTime() - engine().GetTime().time, musicAt - clock, 1.0 / kRate);
    EXPECT_TRUE(done);
}

TEST_F(FrameClockTest, TheLastOfTwoEventsInOneFrameDecides) {
    Push(platform::InputEvent::Type::WillEnterBackground);
    Push(platform::InputEvent::Type::EnteredForeground);
    t.Step();
    EXPECT_FALSE(engine().InBackground());
    Push(platform::InputEvent::Type::EnteredForeground);
    Push(platform::InputEvent::Type::WillEnterBackground);
    t.Step();
    EXPECT_TRUE(engine().InBackground());
}

}  // namespace
}  // namespace engine
