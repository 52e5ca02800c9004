/*
 * Turns a sound file's bytes into a clip that plays at the mixer's rate, by one of two routes.
 * DecodeClip picks a reader from the first bytes, decodes the whole file and resamples it once.
 * StreamClip opens a decoder just long enough to prove there is audio and learn the length, then
 * keeps a copy of the pages. Both answer a refused file with nullptr and pass the reason out
 * through an optional string.
 */
#include "engine/audio/audio_clip.h"

#include <optional>
#include <utility>

#include "engine/audio/ogg_container.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/pcm_audio.h"
#include "engine/audio/resampler.h"
#include "engine/audio/vorbis_backend.h"
#include "engine/audio/wav_reader.h"

namespace engine {

namespace {

std::shared_ptr<const AudioClip> Fail(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> stereo)
    : name_(std::move(name)), sampleRate_(sampleRate), stereo_(std::move(stereo)) {
    if (stereo_.size() % 2 != 0) stereo_.pop_back();  // a half frame cannot be played
    frames_ = static_cast<int>(stereo_.size() / 2);
}

AudioClip::AudioClip(std::string name, int sampleRate, EncodedSound encoded)
    : name_(std::move(name)), sampleRate_(sampleRate), encoded_(std::move(encoded)) {
    // Reads the member encoded_, because the parameter has already been moved from. StreamClip
    // holds this count to kMaxPcmFrames before it gets here, ahead of the narrowing to int.
    frames_ = static_cast<int>(ResampledFrames(encoded_->frames, encoded_->sampleRate, sampleRate));
}

Seconds AudioClip::Length() const {
    // 72000 frames at 48000 give 1.5 s; a rate of 0 or less gives 0 instead of a division by it.
    return sampleRate_ > 0 ? static_cast<Seconds>(Frames()) / sampleRate_ : 0.0;
}

std::size_t AudioClip::HeldBytes() const {
    return encoded_ ? encoded_->pages.size() : stereo_.size() * sizeof(float);
}

std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason) {
    if (outputRate <= 0) return Fail(reason, "no output rate");
    std::optional<PcmAudio> pcm;
    if (LooksLikeWav(bytes)) {
        pcm = ReadWav(bytes, reason);
    } else if (LooksLikeOgg(bytes)) {
        pcm = DecodeOgg(bytes, reason);
    } else {
        return Fail(reason, "neither WAVE nor Ogg");
    }
    // The reader was handed `reason` directly, so whatever it wrote there is left as it stands.
    if (!pcm) return nullptr;
    // Counted at the output rate and before resampling, so an overlong result is refused before
    // its samples are allocated.
    if (ResampledFrames(pcm->Frames(), pcm->sampleRate, outputRate) > kMaxPcmFrames) {
        return Fail(reason, "longer than three hours");
    }
    auto samples = ResampleStereo(pcm->stereo, pcm->sampleRate, outputRate);
    return std::make_shared<const AudioClip>(std::move(name), outputRate, std::move(samples));
}

std::shared_ptr<const AudioClip> StreamClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason) {
    if (outputRate <= 0) return Fail(reason, "no output rate");
    if (!LooksLikeOgg(bytes)) return DecodeClip(std::move(name), bytes, outputRate, reason);
    std::string why;
    const auto stream = CheckOggVorbis(bytes, why);
    if (!stream) return Fail(reason, why);
    // Only a view of the caller's buffer. The clip gets its own copy below, so it does not depend
    // on that buffer after the return.
    const auto pages = bytes.first(stream->wholeBytes);
    const auto decoder = OpenVorbisDecoder(pages, stream->channels);
    // The first chunk is decoded and thrown away: a stream the decoder finds nothing in is
    // refused now, at load, as it is when decoded whole, not first noticed when it plays.
    std::vector<float> chunk(static_cast<std::size_t>(kVorbisChunkFrames) * stream->channels);
    if (!decoder || decoder->Read(chunk.data(), kVorbisChunkFrames) <= 0) {
        return Fail(reason, "the Vorbis decoder found no audio");
    }
    const long long frames = decoder->TotalFrames();
    if (frames <= 0) return Fail(reason, "the Vorbis decoder found no length");
    // Tested at both rates: converting upward can push a fitting count over the limit, and
    // converting downward can hide a source count that is over it.
    if (frames > kMaxPcmFrames ||
        ResampledFrames(frames, decoder->SampleRate(), outputRate) > kMaxPcmFrames) {
        return Fail(reason, "longer than three hours");
    }
    EncodedSound encoded{
        {pages.begin(), pages.end()}, stream->channels, decoder->SampleRate(), frames};
    return std::make_shared<const AudioClip>(std::move(name), outputRate, std::move(encoded));
}

}  // namespace engine
