#pragma once
// The sound device, fed through SDL's queue: the mixer pushes samples from the main thread and
// SDL's own thread only copies them out, so none of our code runs on an audio thread.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace engine::platform {

class SdlAudioOutput final : public AudioOutput {
  public:
    // 48 kHz because it is what nearly every device runs natively, so SDL has nothing to
    // convert; our clips are decoded for this rate at load.
    static constexpr int kSampleRate = 48000;
    // The device pulls 512 frames (10.7 ms) at a time: small enough for low latency, large
    // enough that no mainstream driver rejects it.
    static constexpr int kDeviceBufferFrames = 512;
    // What the mixer keeps queued ahead: 1024 frames = 21.3 ms, a little over one 60 Hz frame
    // (16.7 ms) so a slightly late frame still finds sound queued. Any less and a 60 Hz frame
    // that lands when the device pulls twice runs the queue dry. A sound started in a frame is
    // heard after the queue plus what the device holds: about 20 ms on average, 32 ms at worst.
    static constexpr int kTargetQueuedFrames = 1024;

    // Opens the default output device, float32 stereo at kSampleRate, and starts it. Returns
    // nullptr and fills `error` when there is no audio (headless machines); the caller then
    // advances the mixer by simulated time instead.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;

    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int SampleRate() const override { return kSampleRate; }
    int QueuedFrames() const override;
    void Queue(const float* interleavedStereo, int frames) override;

  private:
    explicit SdlAudioOutput(std::uint32_t device) : device_(device) {}

    std::uint32_t device_;  // SDL_AudioDeviceID
};

}  // namespace engine::platform
