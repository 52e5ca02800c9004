#pragma once
// Sound in the browser over Web Audio. The mixer's output, pushed from the main thread once per
// frame as on the desktop, becomes one scheduled AudioBuffer per push, laid end to end on the audio
// context's clock a short lead ahead of what is playing.
//
// Browsers keep an audio context silent until the player first touches, clicks or presses a key.
// Until then the output takes the mixer's samples at the rate it would play them and drops them,
// so the game's sounds keep their timing and the first gesture starts the sound of that moment,
// never a backlog.

#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/web/audio_schedule.h"

namespace engine::platform {

class WebAudioOutput final : public AudioOutput {
  public:
    // The rate our clips are decoded for; the context is asked to run at it, so nothing is
    // resampled on our side.
    static constexpr int kSampleRate = 48000;
    // What the mixer keeps queued ahead: 4096 frames = 85 ms. Browser frames come from
    // requestAnimationFrame, which a busy phone delays by tens of milliseconds now and then; less
    // than this runs the queue dry on such frames.
    static constexpr int kTargetQueuedFrames = 4096;

    // Creates the audio context (suspended until the first gesture). Null with a reason in `error`
    // when the browser has no Web Audio.
    static std::unique_ptr<WebAudioOutput> Open(std::string& error);
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    int SampleRate() const override { return kSampleRate; }
    int QueuedFrames() const override;
    void Queue(const float* interleavedStereo, int frames) override;

  private:
    WebAudioOutput() = default;
    // Which clock the schedule runs on: the page's own while silent, the context's once playing.
    bool Playing() const;
    double Now(bool playing) const;

    // Both change while the interface's const QueuedFrames looks at the clock.
    mutable AudioSchedule schedule_{kSampleRate, 0.01};
    mutable bool wasPlaying_ = false;
};

}  // namespace engine::platform
