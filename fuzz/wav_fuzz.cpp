// WAVE decoding and the conversion to the mixer's rate.

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_reader.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::ReadWav({data, size});
    (void)engine::DecodeClip("fuzz", {data, size}, 48000);
    return 0;
}
