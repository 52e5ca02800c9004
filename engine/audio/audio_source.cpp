/*
 * Plays sounds for a scene object by holding voice ids from the engine's mixer instead of playback
 * state of its own. One id belongs to Play; a list holds the overlapping one-shots, each with its
 * own volume factor. Starting a sound needs the component active and enabled, and disabling or
 * destroying it stops the voices it started. A voice that ends by itself leaves its id behind
 * here, which the mixer then simply does not find.
 */
#include "engine/audio/audio_source.h"

#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

// There is no upper limit: 1.5 stays 1.5, while -0.5 and NaN become 0.
float SaneVolume(float volume) {
    return std::isfinite(volume) && volume > 0 ? volume : 0.0f;
}

}  // namespace

AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip, bool loop, float volume)
    : clip_(std::move(clip)), loop_(loop), volume_(SaneVolume(volume)) {}

// voice_ and oneShots_ keep their defaults: with copied ids, disabling the copy would silence the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing without a restart.
    if (clip == clip_) return;
    if (voice_ != kNoVoice) {
        GetEngine().GetMixer().Stop(voice_);
        voice_ = kNoVoice;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != kNoVoice) GetEngine().GetMixer().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = SaneVolume(volume);
    // With no voices to adjust, the new value waits in volume_ for the next Play or PlayOneShot.
    if (voice_ == kNoVoice && oneShots_.empty()) return;
    Mixer& mixer = GetEngine().GetMixer();
    if (voice_ != kNoVoice) mixer.SetVolume(voice_, volume_);
    // The shot's own factor is applied afresh each time: volume 0.5 with scale 0.4 gives 0.2.
    for (const OneShot& shot : oneShots_) mixer.SetVolume(shot.voice, volume_ * shot.scale);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    GetEngine().GetLog().Write(std::string("audio source ") + what +
                               " ignored: " + GetObject().Path() + " is inactive or disabled");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    Mixer& mixer = GetEngine().GetMixer();
    if (voice_ != kNoVoice) mixer.Stop(voice_);
    voice_ = kNoVoice;
    if (!clip_) {
        GetEngine().GetLog().Write("audio source play ignored: " + GetObject().Path() +
                                   " has no clip");
        return;
    }
    voice_ = mixer.Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
    StopVoices();
}

bool AudioSource::IsPlaying() const {
    return voice_ != kNoVoice && GetEngine().GetMixer().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay("one-shot")) return;
    // Without this the list would grow by one entry for each shot until the next StopVoices.
    ForgetEndedOneShots();
    const float scale = SaneVolume(volumeScale);
    VoiceId voice = GetEngine().GetMixer().Play(std::move(clip), volume_ * scale, false);
    if (voice != kNoVoice) oneShots_.push_back({voice, scale});
}

void AudioSource::ForgetEndedOneShots() {
    if (oneShots_.empty()) return;
    const Mixer& mixer = GetEngine().GetMixer();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
}

// Forgets the ids as it stops them, so a destroy that follows a disable finds nothing left and
// returns at once.
void AudioSource::StopVoices() {
    if (voice_ == kNoVoice && oneShots_.empty()) return;
    Mixer& mixer = GetEngine().GetMixer();
    if (voice_ != kNoVoice) mixer.Stop(voice_);
    for (const OneShot& shot : oneShots_) mixer.Stop(shot.voice);
    voice_ = kNoVoice;
    oneShots_.clear();
}

void AudioSource::OnDisable() {
    StopVoices();
}

void AudioSource::OnDestroy() {
    StopVoices();
}

void AudioSource::Dump(nlohmann::json& entry) const {
    nlohmann::json out;
    out["clip"] = clip_ ? nlohmann::json(clip_->Name()) : nlohmann::json(nullptr);
    out["playing"] = IsPlaying();
    out["loop"] = loop_;
    out["volume"] = volume_;
    entry["audioSource"] = std::move(out);
}

}  // namespace engine
