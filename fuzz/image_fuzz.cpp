// Picture checking and decoding, header check first: the load's check and the decode must
// neither crash on any input.

#include "engine/media/image.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto checked = engine::CheckImageFile({data, size});
    const auto image = engine::DecodeImage({data, size});
    if (checked && image && (checked->w != image->w || checked->h != image->h)) return -1;
    if (image && image->rgba.size() != static_cast<std::size_t>(image->w) * image->h * 4) return -1;
    return 0;
}
