#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/platform/platform.h"

namespace engine {

namespace {

// Floating-point noise must not cost a frame: steps of 1/144 s at 48 kHz, for one, add up to a
// hair under the whole frame they make together.
constexpr double kFrameEpsilon = 1e-6;
// A single Advance mixes at most this much; only a stalled debugger session gets near it, and
// mixing hours of silence for it would just freeze the game longer.
constexpr double kMaxAdvanceSeconds = 60.0;

float SanitizedGain(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {
    // Enough for the voices a scene usually has; more only costs an allocation in Play.
    voices_.reserve(32);
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0 || clip->SampleRate() != sampleRate_) return kNoVoice;
    std::unique_ptr<ClipStream> stream;
    // An awaited clip plays without a stream: silent, in step, until its pages arrive.
    if (clip->IsStreamed() && !clip->IsAwaited()) {
        stream = ClipStream::Open(*clip);
        if (!stream) return kNoVoice;
    }
    const VoiceId id = nextId_++;
    voices_.push_back(
        Voice{id, std::move(clip), std::move(stream), false, 0, SanitizedGain(volume), loop});
    return id;
}

void Mixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
    voices_.clear();
}

bool Mixer::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = SanitizedGain(volume);
}

float Mixer::Volume(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->volume : 0.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

Seconds Mixer::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? static_cast<Seconds>(v->position) / sampleRate_ : 0.0;
}

void Mixer::SetMasterVolume(float volume) {
    master_ = SanitizedGain(volume);
}

std::optional<float> Mixer::LoudestVoice(const AudioClip& clip) const {
    std::optional<float> loudest;
    for (const Voice& v : voices_)
        if (v.clip.get() == &clip && (!loudest || v.volume > *loudest)) loudest = v.volume;
    return loudest;
}

bool Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const float gain = voice.volume * master_;
    const std::span<const float> samples = voice.clip->Samples();
    const int clipFrames = voice.clip->Frames();
    const bool streamed = voice.clip->IsStreamed();
    const bool heard = out && gain > 0 && streamsHeard_;
    if (streamed && !voice.stream && heard && voice.clip->Encoded()) {
        // The clip's pages arrived while this voice played it silently: from here it is
        // decoded, sought to where the voice has got to.
        voice.stream = ClipStream::Open(*voice.clip);
        voice.streamBehind = true;
    }
    // Decoding is most of what a streamed voice costs, and one nobody can hear (at gain 0, or
    // with no device) keeps its place without it; it is decoded from there once heard again.
    const bool decode = voice.stream && heard;
    if (decode && streamed_.size() < static_cast<std::size_t>(frames) * 2) {
        streamed_.resize(static_cast<std::size_t>(frames) * 2);
    }
    if (decode && voice.streamBehind) {
        voice.stream->Seek(voice.position);
        voice.streamBehind = false;
    }
    int done = 0;
    while (done < frames) {
        const int n = std::min(frames - done, clipFrames - voice.position);
        const float* src = nullptr;
        if (!streamed) {
            src = samples.data() + static_cast<std::ptrdiff_t>(voice.position) * 2;
        } else if (decode) {
            voice.stream->Read(streamed_.data(), n);
            src = streamed_.data();
        } else {
            voice.streamBehind = true;
        }
        if (out && src) {
            float* dst = out + static_cast<std::ptrdiff_t>(done) * 2;
            for (int i = 0; i < n * 2; ++i) dst[i] += src[i] * gain;
        }
        done += n;
        voice.position += n;
        if (voice.position == clipFrames) {
            if (!voice.loop) return false;
            voice.position = 0;
            // Decoded again from the first frame in this same call: the loop has no gap.
            if (decode) voice.stream->Restart();
        }
    }
    return true;
}

void Mixer::MixVoices(float* out, int frames) {
    // Compacts in place, keeping id order, so that finished voices cost no allocation.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!MixVoice(voices_[i], out, frames)) continue;
        if (kept != i) voices_[kept] = std::move(voices_[i]);
        ++kept;
    }
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(kept), voices_.end());
}

void Mixer::Mix(float* interleavedStereoOut, int frames) {
    if (frames <= 0) return;
    const int samples = frames * 2;
    std::fill(interleavedStereoOut, interleavedStereoOut + samples, 0.0f);
    MixVoices(interleavedStereoOut, frames);
    for (int i = 0; i < samples; ++i) {
        interleavedStereoOut[i] = std::clamp(interleavedStereoOut[i], -1.0f, 1.0f);
    }
}

void Mixer::AdvanceVoices(long long frames) {
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long long>(frames, sampleRate_));
        MixVoices(nullptr, n);
        frames -= n;
    }
}

void Mixer::SkipUnheard(long long frames) {
    streamsHeard_ = false;
    const long long last = frames <= 0 ? 0 : frames - (frames - 1) / sampleRate_ * sampleRate_;
    AdvanceVoices(frames - last);
    // Streamed voices (an awaited one too, which has no decoder yet) are silent in an unheard
    // block, and a voice at gain 0 adds nothing.
    lastHeard_.clear();
    for (const Voice& voice : voices_) {
        const float gain = voice.volume * master_;
        if (!voice.clip->IsStreamed() && gain > 0)
            lastHeard_.push_back({voice.clip, voice.position, gain, voice.loop});
    }
    AdvanceVoices(last);
    streamsHeard_ = true;
    lastBlockFrames_ = static_cast<int>(last);
    lastBlockPending_ = true;
}

template <typename Sink>
void Mixer::MixBlocks(long long frames, Sink&& sink) {
    lastBlockFrames_ = 0;
    lastBlockPending_ = false;
    const std::size_t blockSamples =
        static_cast<std::size_t>(std::min<long long>(frames, sampleRate_)) * 2;
    // Grows only when a longer block than ever before is asked for, so steady play never
    // allocates here.
    if (scratch_.size() < blockSamples) scratch_.resize(blockSamples);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<long long>(frames, sampleRate_));
        Mix(scratch_.data(), n);
        lastBlockFrames_ = n;
        sink(static_cast<const float*>(scratch_.data()), n);
        frames -= n;
    }
}

void Mixer::Advance(Seconds dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        lastBlockFrames_ = 0;
        return;
    }
    carryFrames_ += std::min(dt, kMaxAdvanceSeconds) * sampleRate_;
    const double whole = std::floor(carryFrames_ + kFrameEpsilon);
    carryFrames_ -= whole;
    SkipUnheard(static_cast<long long>(whole));
}

std::span<const float> Mixer::LastBlock() const {
    if (lastBlockPending_) {
        // Mixed the way MixVoice mixes, voice by voice in id order, so the samples are the same.
        lastBlockPending_ = false;
        const std::size_t samples = static_cast<std::size_t>(lastBlockFrames_) * 2;
        if (scratch_.size() < samples) scratch_.resize(samples);
        std::fill(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(samples), 0.0f);
        for (const Heard& heard : lastHeard_) {
            const float* clipSamples = heard.clip->Samples().data();
            const int clipFrames = heard.clip->Frames();
            int position = heard.position;
            for (int done = 0; done < lastBlockFrames_;) {
                const int n = std::min(lastBlockFrames_ - done, clipFrames - position);
                const float* src = clipSamples + static_cast<std::ptrdiff_t>(position) * 2;
                float* dst = scratch_.data() + static_cast<std::ptrdiff_t>(done) * 2;
                for (int i = 0; i < n * 2; ++i) dst[i] += src[i] * heard.gain;
                done += n;
                position += n;
                if (position == clipFrames) {
                    if (!heard.loop) break;
                    position = 0;
                }
            }
        }
        for (std::size_t i = 0; i < samples; ++i)
            scratch_[i] = std::clamp(scratch_[i], -1.0f, 1.0f);
    }
    return {scratch_.data(), static_cast<std::size_t>(lastBlockFrames_) * 2};
}

void Mixer::Pump(platform::AudioOutput& out, int targetQueuedFrames, Seconds elapsed) {
    const int queued = out.QueuedFrames();
    if (queuedAfterPump_ >= 0 && queued == 0 && elapsed > 0 && std::isfinite(elapsed)) {
        // The device played all it had and then waited: skip the frames it went without.
        const long long played = queuedAfterPump_;
        const long long due =
            std::llround(std::min(elapsed, kMaxAdvanceSeconds) * static_cast<double>(sampleRate_));
        if (due > played) SkipUnheard(due - played);  // skipped, never heard
    }
    const long long missing = static_cast<long long>(targetQueuedFrames) - queued;
    MixBlocks(std::max(missing, 0LL),
              [&out](const float* block, int frames) { out.Queue(block, frames); });
    queuedAfterPump_ = out.QueuedFrames();
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    const auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                                     [](const Voice& v, VoiceId key) { return v.id < key; });
    return it != voices_.end() && it->id == id ? &*it : nullptr;
}

}  // namespace engine
