// The browser's notes of music to follow, read as the loading reads them: the note, then the
// awaited clip of its length at the mixer's rate.

#include "engine/audio/late_clips.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string reason;
    const auto note = engine::ReadLateNote({data, size}, reason);
    if (!note) return 0;
    engine::LateClips late;
    (void)late.Expect("fuzz", *note, 48000, &reason);
    return 0;
}
