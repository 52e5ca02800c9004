/*
 * Runs one schedule on either of two clocks and hands samples to the page only while the audio
 * context plays. QueuedFrames and Queue call Playing first, since it empties the schedule when the
 * clock changes, and then pass its answer to Now, so that the schedule's end and the time compared
 * with it belong to the same clock.
 */
#include "engine/platform/web/web_audio_output.h"

#include <emscripten.h>

// In lumo_audio.js.
extern "C" {
int lumo_audio_open(int sampleRate);
void lumo_audio_close();
int lumo_audio_playing();
double lumo_audio_time();
void lumo_audio_schedule(const float* interleavedStereo, int frames, int sampleRate, double when);
}

namespace engine::platform {

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(std::string& error) {
    if (lumo_audio_open(kSampleRate) == 0) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudioOutput>(new WebAudioOutput());
}

WebAudioOutput::~WebAudioOutput() {
    lumo_audio_close();
}

bool WebAudioOutput::Playing() const {
    const bool playing = lumo_audio_playing() != 0;
    // What was queued on the other clock means nothing on this one.
    if (playing != wasPlaying_) {
        schedule_.Clear();
        wasPlaying_ = playing;
    }
    return playing;
}

double WebAudioOutput::Now(bool playing) const {
    // emscripten_get_now counts milliseconds, while the schedule works in seconds.
    return playing ? lumo_audio_time() : emscripten_get_now() / 1000.0;
}

int WebAudioOutput::QueuedFrames() const {
    const bool playing = Playing();
    return schedule_.QueuedFrames(Now(playing));
}

void WebAudioOutput::Queue(const float* interleavedStereo, int frames) {
    if (frames <= 0 || interleavedStereo == nullptr) return;
    const bool playing = Playing();
    // Append runs even while silent, so the queue fills and drains at the normal rate although the
    // samples are dropped.
    const double start = schedule_.Append(Now(playing), frames);
    if (playing) lumo_audio_schedule(interleavedStereo, frames, kSampleRate, start);
}

}  // namespace engine::platform
