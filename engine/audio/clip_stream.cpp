#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/audio/resampler.h"

namespace engine {

namespace {

// Room for one decoded chunk beside the few frames the interpolation still needs.
constexpr long long kWindowFrames = 2LL * kVorbisChunkFrames;

// A NaN or infinity would otherwise spread through the interpolation into neighbouring output
// frames.
float Sanitized(float s) {
    return std::isfinite(s) ? s : 0.0f;
}

}  // namespace

std::unique_ptr<ClipStream> ClipStream::Open(const AudioClip& clip) {
    const EncodedSound* sound = clip.Encoded();
    if (!sound) return nullptr;
    return Open(clip, OpenVorbisDecoder(sound->pages, sound->channels));
}

std::unique_ptr<ClipStream> ClipStream::Open(const AudioClip& clip,
                                             std::unique_ptr<VorbisDecoder> decoder) {
    const EncodedSound* sound = clip.Encoded();
    // Positions are computed from the sound's stated rate, so a decoder running at another rate
    // would play at the wrong pitch.
    if (!sound || !decoder || decoder->SampleRate() != sound->sampleRate) return nullptr;
    return std::unique_ptr<ClipStream>(new ClipStream(clip, std::move(decoder)));
}

ClipStream::ClipStream(const AudioClip& clip, std::unique_ptr<VorbisDecoder> decoder)
    : sound_(*clip.Encoded()),
      decoder_(std::move(decoder)),
      toRate_(clip.SampleRate()),
      outFrames_(clip.Frames()),
      window_(static_cast<std::size_t>(kWindowFrames) * 2),
      chunk_(static_cast<std::size_t>(kVorbisChunkFrames) * sound_.channels) {}

void ClipStream::Restart() {
    next_ = 0;
    windowStart_ = windowEnd_ = 0;
    // A decoder that was dropped or cannot rewind is opened anew, so a loop that fell silent gets
    // another try. If opening fails too, Read gives silence.
    if (decoder_ && decoder_->Rewind()) return;
    decoder_ = OpenVorbisDecoder(sound_.pages, sound_.channels);
}

void ClipStream::Seek(long long frame) {
    if (frame <= 0) {
        Restart();
        return;
    }
    next_ = std::min(frame, outFrames_);
    // The first source frame the interpolation of output frame `next_` looks at.
    const long long base = next_ * sound_.sampleRate / toRate_;
    // One frame before the base, since the interpolation looks back by one. From 44100 to 48000,
    // output frame 1000 has base 918, so decoding resumes at 917. At equal rates no neighbour is
    // needed.
    const long long first = std::clamp<long long>(sound_.sampleRate == toRate_ ? next_ : base - 1,
                                                  0, std::max(sound_.frames - 1, 0LL));
    windowStart_ = windowEnd_ = first;
    // After a failed seek the voice stays silent until a Restart opens a new decoder.
    if (decoder_ && !decoder_->SeekTo(first)) decoder_.reset();
}

void ClipStream::DecodeThrough(long long last, long long keep) {
    while (windowEnd_ <= last) {
        // Frames are moved only when another chunk would not fit. Read keeps `last` at most three
        // frames past `keep`, so hardly anything is left to move and the chunk then fits. `keep`
        // may lie beyond windowEnd_ when the source rate is much higher; then the whole window
        // goes.
        if (windowEnd_ - windowStart_ + kVorbisChunkFrames > kWindowFrames) {
            const long long drop = std::min(keep, windowEnd_) - windowStart_;
            std::memmove(
                window_.data(), window_.data() + drop * 2,
                static_cast<std::size_t>(windowEnd_ - windowStart_ - drop) * 2 * sizeof(float));
            windowStart_ += drop;
        }
        float* into = window_.data() + (windowEnd_ - windowStart_) * 2;
        const int got = decoder_ ? decoder_->Read(chunk_.data(), kVorbisChunkFrames) : 0;
        if (got <= 0) {
            // The decoder gave out before the length the stream's last page promised: the rest
            // of the clip is silence rather than a clip that ends early in one voice only.
            decoder_.reset();
            // Fills no further than `last`: with windowEnd_ at 1000 and `last` at 1002, that is 3
            // frames. The chunk limit keeps it within the room made above.
            const long long silent = std::min<long long>(kVorbisChunkFrames, last + 1 - windowEnd_);
            std::fill(into, into + silent * 2, 0.0f);
            windowEnd_ += silent;
            continue;
        }
        const int channels = sound_.channels;
        for (int i = 0; i < got; ++i) {
            const float left = Sanitized(chunk_[static_cast<std::size_t>(i) * channels]);
            into[i * 2] = left;
            into[i * 2 + 1] =
                channels == 2 ? Sanitized(chunk_[static_cast<std::size_t>(i) * 2 + 1]) : left;
        }
        windowEnd_ += got;
    }
}

// Valid only for a frame inside the window, and only until the next DecodeThrough, which may shift
// the contents.
const float* ClipStream::SourceFrame(long long frame) const {
    return window_.data() + (frame - windowStart_) * 2;
}

void ClipStream::Read(float* out, int frames) {
    const long long inFrames = sound_.frames;
    const long long fromRate = sound_.sampleRate;
    const int n = static_cast<int>(std::clamp<long long>(outFrames_ - next_, 0, frames));
    if (fromRate == toRate_) {
        // The decoded frames as they are, a run of the window at a time: music plays this way
        // whenever it is heard, so it costs a copy per run rather than a call per frame.
        for (int i = 0; i < n;) {
            DecodeThrough(next_, next_);
            const int run = static_cast<int>(std::min<long long>(windowEnd_ - next_, n - i));
            std::memcpy(out + static_cast<std::ptrdiff_t>(i) * 2, SourceFrame(next_),
                        static_cast<std::size_t>(run) * 2 * sizeof(float));
            i += run;
            next_ += run;
        }
    } else {
        for (int i = 0; i < n; ++i, ++next_) {
            float* dst = out + static_cast<std::ptrdiff_t>(i) * 2;
            // As ResampleStereo does it: an exact rational source position, and neighbours past
            // either end of the sound taken as its first or last frame.
            const long long scaled = next_ * fromRate;
            const long long base = scaled / toRate_;
            const float t = static_cast<float>(scaled % toRate_) / static_cast<float>(toRate_);
            const auto at = [&](long long frame) {
                return std::clamp<long long>(frame, 0, inFrames - 1);
            };
            const long long f0 = at(base - 1), f1 = at(base), f2 = at(base + 1), f3 = at(base + 2);
            DecodeThrough(f3, f0);
            const float* p0 = SourceFrame(f0);
            const float* p1 = SourceFrame(f1);
            const float* p2 = SourceFrame(f2);
            const float* p3 = SourceFrame(f3);
            for (int ch = 0; ch < 2; ++ch) dst[ch] = CatmullRom(p0[ch], p1[ch], p2[ch], p3[ch], t);
        }
    }
    std::fill(out + static_cast<std::ptrdiff_t>(n) * 2,
              out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
}

}  // namespace engine
