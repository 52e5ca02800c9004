#include "engine/platform/sdl/sdl_audio_output.h"

#include <SDL.h>

namespace engine::platform {

namespace {

constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    // Only the audio subsystem is ours; the window code initialises video on its own, and SDL
    // counts the two separately.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio unavailable: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceBufferFrames;
    want.callback = nullptr;  // queue mode: no callback thread runs our code
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the device itself, so the mixer's rate is always ours.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::QueuedFrames() const {
    return static_cast<int>(SDL_GetQueuedAudioSize(device_) / kBytesPerFrame);
}

void SdlAudioOutput::Queue(const float* interleavedStereo, int frames) {
    if (frames <= 0) return;
    // A failure here means the device went away; the next frame simply queues again.
    SDL_QueueAudio(device_, interleavedStereo, static_cast<Uint32>(frames) * kBytesPerFrame);
}

}  // namespace engine::platform
