// Ogg Vorbis decoding behind the container check. Mutations are followed by a repair of the
// page checksums, so that most inputs pass the check and reach the decoder itself.

#include "engine/audio/ogg_container.h"
#include "engine/audio/ogg_decoder.h"
#include "fuzz/fuzz_input.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int /*seed*/) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    engine::RepairOggChecksums({data, size});
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::DecodeOgg({data, size});
    return 0;
}
