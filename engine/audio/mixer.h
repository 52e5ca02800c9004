#pragma once
// Our own software mixer. It runs on the main thread only: headless, the frame loop advances it
// by simulated time; in a window it tops up the sound device's queue once per frame. Either way
// the same code decides when a sound has finished, so "is playing" means the same in both.
// Streamed clips (music) are decoded here too, as their frames are mixed.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_stream.h"
#include "engine/core/math.h"

namespace engine::platform {
class AudioOutput;
}

namespace engine {

// Names one playing sound. Ids count up from 1 and are never reused, so an id kept after its
// sound ended simply refers to nothing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class Mixer {
  public:
    explicit Mixer(int sampleRate);

    int SampleRate() const { return sampleRate_; }

    // Starts a voice at the clip's first frame. Returns kNoVoice (which is never playing) for a
    // missing or empty clip, or one decoded for another rate -- it would play at the wrong pitch.
    // A streamed clip gets a decoder of its own for each voice. A voice of an awaited clip
    // (AudioClip::IsAwaited) plays silence and keeps its place, ending and looping on the clip's
    // length, until the clip's pages arrive; it is then decoded from where it has got to.
    // Volume is a linear gain; negative or non-finite values count as 0.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    // Takes effect from the next mixed frame, without a ramp.
    void SetVolume(VoiceId id, float volume);
    float Volume(VoiceId id) const;  // 0 for a voice that is not playing
    void SetLoop(VoiceId id, bool loop);
    // Time into the clip of the next frame to be mixed; 0 for a voice that is not playing.
    Seconds Position(VoiceId id) const;
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }
    int ActiveVoices() const { return static_cast<int>(voices_.size()); }
    // The volume of the loudest voice playing `clip`; nothing when none plays it.
    std::optional<float> LoudestVoice(const AudioClip& clip) const;

    // Overwrites `frames` stereo frames of `out` with the sum of all voices, each scaled by its
    // volume and the master volume, hard-clamped to [-1, 1]. A hard clamp leaves every sample
    // that fits untouched (a soft knee would colour normal levels too); our content is mastered
    // so that a few voices together rarely reach full scale. A non-looping voice ends in the
    // call that mixes its last frame; a looping one continues from its first frame in the same
    // call. A streamed voice at gain 0 is not decoded either, only kept in its place.
    void Mix(float* interleavedStereoOut, int frames);

    // The headless path: mixes as many frames as `dt` covers, keeping the fraction of a frame
    // for the next call, so that sixty calls of 1/60 s mix exactly one second of frames. A call
    // mixes floor(carry + dt * rate) frames, where floating-point noise below a millionth of a
    // frame counts as a whole frame. A dt above one minute counts as one minute. With no device
    // to hear them, streamed voices only keep their place here, undecoded (they are silent in
    // LastBlock); Mix and Pump decode them from where they are.
    void Advance(Seconds dt);
    // The frames mixed by the last Advance or Pump (its final second if it mixed more).
    std::span<const float> LastBlock() const;

    // The windowed path: mixes enough frames to bring the output's queue up to
    // `targetQueuedFrames` and queues them. The mixer must run at out.SampleRate().
    // `elapsed` is the time the frame counted for since the previous Pump (0: not known). When
    // the device ran dry in that time (a long frame), the voices skip what it could not play,
    // so sound stays in step with the game clock instead of falling behind it by every stall.
    void Pump(platform::AudioOutput& out, int targetQueuedFrames, Seconds elapsed = 0);

  private:
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        // A streamed clip's decoder, once its pages are here; it keeps to `position` unless
        // `streamBehind` says it went unheard (or had no pages) since.
        std::unique_ptr<ClipStream> stream;
        bool streamBehind = false;
        int position = 0;  // next frame of the clip to mix
        float volume = 1.0f;
        bool loop = false;
    };

    // A voice as it stood when the last unheard block began, enough to mix that block later.
    struct Heard {
        std::shared_ptr<const AudioClip> clip;
        int position = 0;
        float gain = 0.0f;
        bool loop = false;
    };

    // Adds this voice into `out` (null: only moves it on, unheard); returns false once a
    // non-looping voice has played out.
    bool MixVoice(Voice& voice, float* out, int frames);
    // Every voice through MixVoice, dropping those that end.
    void MixVoices(float* out, int frames);
    // Moves every voice on by `frames` without mixing them, dropping those that end.
    void AdvanceVoices(long long frames);
    // The frames no device will play: the voices move on, and the last block (at most a second)
    // is mixed only if LastBlock asks for it. Nobody hears them, so nothing else needs mixing.
    void SkipUnheard(long long frames);
    // Mixes `frames` into the scratch buffer, in blocks of at most a second, handing each block
    // to `sink`; the last block stays readable through LastBlock().
    template <typename Sink>
    void MixBlocks(long long frames, Sink&& sink);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    int sampleRate_;
    float master_ = 1.0f;
    VoiceId nextId_ = 1;
    double carryFrames_ = 0.0;
    std::vector<Voice> voices_;  // ordered by id, so lookups can bisect
    mutable std::vector<float> scratch_;
    std::vector<float> streamed_;  // a streamed voice's frames before they are added in
    bool streamsHeard_ = true;     // false while frames are mixed that no device will play
    int lastBlockFrames_ = 0;
    // While set, the last block is still to be mixed from `lastHeard_` (see SkipUnheard).
    mutable bool lastBlockPending_ = false;
    std::vector<Heard> lastHeard_;
    int queuedAfterPump_ = -1;  // the output's queue right after the last Pump; -1 before one
};

}  // namespace engine
