#include "engine/audio/audio_clip.h"

#include <optional>
#include <utility>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/pcm_audio.h"
#include "engine/audio/resampler.h"
#include "engine/audio/wav_reader.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> stereo)
    : name_(std::move(name)), sampleRate_(sampleRate), stereo_(std::move(stereo)) {
    if (stereo_.size() % 2 != 0) stereo_.pop_back();  // a half frame cannot be played
}

Seconds AudioClip::Length() const {
    return sampleRate_ > 0 ? static_cast<Seconds>(Frames()) / sampleRate_ : 0.0;
}

std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason) {
    const auto fail = [&](std::string why) -> std::shared_ptr<const AudioClip> {
        if (reason) *reason = std::move(why);
        return nullptr;
    };
    if (outputRate <= 0) return fail("no output rate");
    std::optional<PcmAudio> pcm;
    if (LooksLikeWav(bytes)) {
        pcm = ReadWav(bytes, reason);
    } else if (LooksLikeOgg(bytes)) {
        pcm = DecodeOgg(bytes, reason);
    } else {
        return fail("neither WAVE nor Ogg");
    }
    if (!pcm) return nullptr;
    if (ResampledFrames(pcm->Frames(), pcm->sampleRate, outputRate) > kMaxPcmFrames) {
        return fail("longer than three hours");
    }
    auto samples = ResampleStereo(pcm->stereo, pcm->sampleRate, outputRate);
    return std::make_shared<const AudioClip>(std::move(name), outputRate, std::move(samples));
}

}  // namespace engine
