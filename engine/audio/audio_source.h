#pragma once
// A sound emitter in the scene: one clip, looped or not, at a volume, played through the
// engine's mixer. Whether it "is playing" is the mixer's answer, so a clip that has played out
// reads as stopped on the same frame in a window and headless.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, bool loop = false,
                         float volume = 1.0f);
    // A copy (templates cloned for sound copies) has the same clip, loop and volume but plays
    // nothing until told: a voice belongs to the source that started it.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops what is playing; the new clip waits for Play().
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return loop_; }
    // Applies to the playing voice too: a looping sound set to not loop ends at its clip's end.
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    // Heard from the next mixed frame, by the playing voice and by one-shots (scaled by their
    // own factor). Negative or non-finite values count as 0.
    void SetVolume(float volume);

    // Starts the clip from its beginning, ending any earlier Play() voice. Does nothing (one log
    // line) while the source is disabled or its object inactive, or when there is no clip.
    void Play();
    // Ends the Play() voice and every one-shot.
    void Stop();
    // True while the Play() voice sounds; one-shots do not count.
    bool IsPlaying() const;
    // Plays `clip` once on a voice of its own at volume * volumeScale, alongside whatever plays
    // already; several one-shots may overlap. Same conditions as Play().
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void OnDisable() override;
    void OnDestroy() override;
    // Adds "audioSource": {clip (name or null), playing, loop, volume}.
    void Dump(nlohmann::json& entry) const override;

  private:
    struct OneShot {
        VoiceId voice = kNoVoice;
        float scale = 1.0f;
    };

    bool CanPlay(const char* what) const;
    void StopVoices();
    void ForgetEndedOneShots();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    VoiceId voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
