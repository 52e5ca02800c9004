// The browser build's copy of the stb implementations the engine calls; the desktop build links
// the system's compiled stb library instead. Compiled from the same system headers.

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
// Without STB_VORBIS_HEADER_ONLY this header carries the decoder itself.
#include <stb/stb_vorbis.h>
