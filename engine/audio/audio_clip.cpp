/*
 * Turns the bytes of a sound file into a clip for one output rate, held either as decoded stereo
 * samples or as Ogg pages. DecodeClip always produces samples; StreamClip keeps pages for Ogg and
 * hands everything else to DecodeClip. An awaited clip starts from a promised shape and gets its
 * pages through Arrive, which applies the same stream check as StreamClip. Length limits are
 * tested before a clip is built from a file, because the constructors narrow frame counts to int
 * without checking.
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

// Lets a caller record why and return null in one statement; the reason pointer may be null.
std::shared_ptr<const AudioClip> Fail(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return nullptr;
}

// What StreamClip keeps of an Ogg Vorbis file: it passes the container check and is opened by the
// decoder, which must find audio in it, and its length is read from its last page.
std::optional<EncodedSound> ReadEncodedSound(std::span<const std::uint8_t> bytes, int outputRate,
                                             std::string& reason) {
    const auto stream = CheckOggVorbis(bytes, reason);
    if (!stream) return std::nullopt;
    // Bytes after the last whole page are left out of both decoding and storage. This is only a
    // view of the caller's buffer; the copy is made on return.
    const auto pages = bytes.first(stream->wholeBytes);
    const auto decoder = OpenVorbisDecoder(pages, stream->channels);
    // The first chunk is decoded and thrown away: a stream the decoder finds nothing in is
    // refused now, at load, as it is when decoded whole, not first noticed when it plays.
    std::vector<float> chunk(static_cast<std::size_t>(kVorbisChunkFrames) * stream->channels);
    if (!decoder || decoder->Read(chunk.data(), kVorbisChunkFrames) <= 0) {
        reason = "the Vorbis decoder found no audio";
        return std::nullopt;
    }
    const long long frames = decoder->TotalFrames();
    if (frames <= 0) {
        reason = "the Vorbis decoder found no length";
        return std::nullopt;
    }
    // Conversion can lengthen a stream: one at 24000 Hz played at 48000 Hz has about twice the
    // frames, so a file within the limit may still exceed it once converted. Testing the file's
    // own count first also bounds what goes into the conversion.
    if (frames > kMaxPcmFrames ||
        ResampledFrames(frames, decoder->SampleRate(), outputRate) > kMaxPcmFrames) {
        reason = "longer than three hours";
        return std::nullopt;
    }
    return EncodedSound{
        {pages.begin(), pages.end()}, stream->channels, decoder->SampleRate(), frames};
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> stereo)
    : name_(std::move(name)), sampleRate_(sampleRate), stereo_(std::move(stereo)) {
    if (stereo_.size() % 2 != 0) stereo_.pop_back();  // a half frame cannot be played
    frames_ = static_cast<int>(stereo_.size() / 2);
}

AudioClip::AudioClip(std::string name, int sampleRate, EncodedSound encoded)
    : name_(std::move(name)), sampleRate_(sampleRate), encoded_(std::move(encoded)) {
    // Frames are counted at the output rate, while encoded_->frames stays at the file's rate. Read
    // from encoded_ here, since the parameter has already been moved from.
    frames_ = static_cast<int>(ResampledFrames(encoded_->frames, encoded_->sampleRate, sampleRate));
}

AudioClip::AudioClip(std::string name, int sampleRate, EncodedSound shape, Awaited)
    : AudioClip(std::move(name), sampleRate, std::move(shape)) {
    // The delegated constructor has already fixed frames_ from the shape. Dropping any pages keeps
    // HeldBytes at 0 until Arrive supplies the real ones.
    encoded_->pages.clear();
    awaited_ = true;
}

// The new stream is read into a local and replaces the promised shape only after every test
// passes, so a refusal changes nothing and Arrive can be called again.
bool AudioClip::Arrive(std::span<const std::uint8_t> bytes, std::string* reason) {
    std::string why;
    if (!awaited_) {
        why = "the clip is not awaited";
    } else if (!LooksLikeOgg(bytes)) {
        why = "not Ogg";
    } else if (auto sound = ReadEncodedSound(bytes, sampleRate_, why)) {
        // Compared at the file's rate, before conversion. Equality here means frames_ still holds
        // after the swap and need not be recomputed.
        if (sound->channels != encoded_->channels || sound->sampleRate != encoded_->sampleRate ||
            sound->frames != encoded_->frames) {
            why = "another stream than promised: " + std::to_string(sound->channels) +
                  " channels at " + std::to_string(sound->sampleRate) + " Hz, " +
                  std::to_string(sound->frames) + " frames, where " +
                  std::to_string(encoded_->channels) + " channels at " +
                  std::to_string(encoded_->sampleRate) + " Hz, " +
                  std::to_string(encoded_->frames) + " frames were promised";
        } else {
            encoded_ = std::move(*sound);
            awaited_ = false;
            return true;
        }
    }
    if (reason) *reason = std::move(why);
    return false;
}

Seconds AudioClip::Length() const {
    // A rate of zero or less gives length 0 instead of a division by zero.
    return sampleRate_ > 0 ? static_cast<Seconds>(Frames()) / sampleRate_ : 0.0;
}

std::size_t AudioClip::HeldBytes() const {
    return encoded_ ? encoded_->pages.size() : stereo_.size() * sizeof(float);
}

std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason) {
    if (outputRate <= 0) return Fail(reason, "no output rate");
    std::optional<PcmAudio> pcm;
    // The readers write to the reason themselves, so a failed read returns plain null below; going
    // through Fail would overwrite their explanation.
    if (LooksLikeWav(bytes)) {
        pcm = ReadWav(bytes, reason);
    } else if (LooksLikeOgg(bytes)) {
        pcm = DecodeOgg(bytes, reason);
    } else {
        return Fail(reason, "neither WAVE nor Ogg");
    }
    if (!pcm) return nullptr;
    // Tested before resampling, so an overlong result is refused before its samples are produced.
    if (ResampledFrames(pcm->Frames(), pcm->sampleRate, outputRate) > kMaxPcmFrames) {
        return Fail(reason, "longer than three hours");
    }
    auto samples = ResampleStereo(pcm->stereo, pcm->sampleRate, outputRate);
    return std::make_shared<const AudioClip>(std::move(name), outputRate, std::move(samples));
}

std::shared_ptr<const AudioClip> StreamClip(std::string name, std::span<const std::uint8_t> bytes,
                                            int outputRate, std::string* reason) {
    if (outputRate <= 0) return Fail(reason, "no output rate");
    // A clip returned from here is not streamed, so callers must ask IsStreamed rather than assume
    // it.
    if (!LooksLikeOgg(bytes)) return DecodeClip(std::move(name), bytes, outputRate, reason);
    // ReadEncodedSound needs a string to write to, while the caller's pointer may be null.
    std::string why;
    std::optional<EncodedSound> encoded = ReadEncodedSound(bytes, outputRate, why);
    if (!encoded) return Fail(reason, why);
    return std::make_shared<const AudioClip>(std::move(name), outputRate, std::move(*encoded));
}

}  // namespace engine
