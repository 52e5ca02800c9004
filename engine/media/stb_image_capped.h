#pragma once
// stb_image compiled into this file's includer, PNG only, with every allocation capped.
// Debian's library lets a damaged PNG (a 9.8 KB file found by fuzzing) grow its inflate buffer to 2
// GB and beyond; with the cap such an allocation fails, and stb_image reports the picture as
// unreadable. The decoder comes from Debian's header (libstb-dev); only the allocation hooks are
// ours. Include this in one file only: its functions are static there.

#include <cstddef>
#include <cstdlib>

namespace engine::stb_capped {

// Far above the largest picture we accept (4096 x 4096 RGBA is 64 MB, its inflate buffer about
// the same) and far below what would hurt the machine.
inline constexpr std::size_t kMaxAllocationBytes = 256u << 20;

inline void* Allocate(std::size_t bytes) {
    return bytes > kMaxAllocationBytes ? nullptr : std::malloc(bytes);
}

inline void* Reallocate(void* old, std::size_t bytes) {
    return bytes > kMaxAllocationBytes ? nullptr : std::realloc(old, bytes);
}

}  // namespace engine::stb_capped

#define STBI_MALLOC(bytes) ::engine::stb_capped::Allocate(bytes)
#define STBI_REALLOC(old, bytes) ::engine::stb_capped::Reallocate(old, bytes)
#define STBI_FREE(block) std::free(block)
// Content pictures are PNG; the decoder's other formats, which it would pick by content whatever
// a file's name, are left out: fuzzing found signed overflow in its PNM reader and a write past
// a table in its JPEG Huffman reader, and code that never runs cannot be reached by a damaged
// file. No picture of the game is a JPEG.
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
