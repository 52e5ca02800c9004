#include "engine/platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {
namespace {

// SDL's "dummy" driver plays into nothing at real-time speed, so the queue logic runs on
// machines without a sound card. A driver chosen by whoever runs the tests wins.
std::unique_ptr<platform::SdlAudioOutput> OpenForTest(std::string& error) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return platform::SdlAudioOutput::Open(error);
}

TEST(AudioSdlOutput, QueuesWhatTheMixerPumps) {
    std::string error;
    auto out = OpenForTest(error);
    if (!out) GTEST_SKIP() << "no audio output here: " << error;
    EXPECT_EQ(out->SampleRate(), 48000);
    EXPECT_EQ(out->QueuedFrames(), 0);

    Mixer m(out->SampleRate());
    m.Play(std::make_shared<const AudioClip>("tone", 48000, std::vector<float>(96000, 0.1f)), 1.0f,
           true);
    m.Pump(*out, platform::SdlAudioOutput::kTargetQueuedFrames);
    EXPECT_EQ(m.LastBlock().size() / 2,
              static_cast<std::size_t>(platform::SdlAudioOutput::kTargetQueuedFrames));
    // The device may already have taken some, never more than was queued: this is where a
    // mix-up of bytes and frames would show.
    EXPECT_LE(out->QueuedFrames(), platform::SdlAudioOutput::kTargetQueuedFrames);
}

TEST(AudioSdlOutput, ReportsWhyWhenItCannotOpen) {
    std::string error;
    auto out = OpenForTest(error);
    if (out) GTEST_SKIP() << "an audio device opened here";
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
