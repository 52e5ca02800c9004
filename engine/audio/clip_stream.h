#pragma once
// One voice's way through a streamed clip: decodes the clip's Vorbis pages a chunk at a time
// and converts them to the clip's rate with the same interpolation, over the same neighbours,
// as the whole clip would be converted, so the voice hears exactly the samples a decoded copy
// would hold. Runs in the mixer, on the main thread, as the frames are mixed: the mixer already
// works ahead of the sound device, and so does the decoding.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/vorbis_backend.h"

namespace engine {

class ClipStream {
  public:
    // Null for a clip that is not streamed, or when the decoder cannot be opened again (the
    // clip's load already opened it once, so only when memory runs out). `clip` must outlive
    // the stream.
    static std::unique_ptr<ClipStream> Open(const AudioClip& clip);
    // The same with a decoder of the caller's choosing over clip.Encoded()->pages.
    static std::unique_ptr<ClipStream> Open(const AudioClip& clip,
                                            std::unique_ptr<VorbisDecoder> decoder);

    // Overwrites `frames` stereo frames of `out` with the clip's next frames; past its end,
    // and where the decoder gives out early, with silence.
    void Read(float* out, int frames);
    // Back to the clip's first frame.
    void Restart();
    // To frame `frame` of the clip, with the samples reading up to it would have given: a voice
    // that went unheard for a while (muted, or headless) takes up the music where it is.
    void Seek(long long frame);
    // The next frame Read gives.
    long long Position() const { return next_; }

  private:
    ClipStream(const AudioClip& clip, std::unique_ptr<VorbisDecoder> decoder);
    // Decodes until source frame `last` is in the window, dropping the frames before `keep`
    // when room is needed.
    void DecodeThrough(long long last, long long keep);
    const float* SourceFrame(long long frame) const;

    const EncodedSound& sound_;
    std::unique_ptr<VorbisDecoder> decoder_;  // null once it could not be rewound
    int toRate_;
    long long outFrames_;  // the clip's frames at its rate
    long long next_ = 0;
    // Source frames [windowStart_, windowEnd_) as stereo, ready for interpolation.
    std::vector<float> window_;
    long long windowStart_ = 0;
    long long windowEnd_ = 0;
    std::vector<float> chunk_;  // one decoded chunk, in the file's channels
};

}  // namespace engine
