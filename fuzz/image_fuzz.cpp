// Picture decoding, header check first.

#include "engine/media/image.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = engine::DecodeImage({data, size});
    if (image && image->rgba.size() != static_cast<std::size_t>(image->w) * image->h * 4) return -1;
    return 0;
}
