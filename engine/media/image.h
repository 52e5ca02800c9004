#pragma once
// Pictures in memory as 8-bit RGBA, rows top to bottom: the one pixel layout the renderer,
// the resource loader and screenshots all share.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // w * h * 4 bytes
    bool operator==(const Image&) const = default;
};

// No picture of the game comes near this; a larger one is refused from its header.
inline constexpr int kMaxImageSide = 4096;

// Decodes PNG, the format content pictures come in (JPEG and the rest are refused with a
// reason: their decoder is the part fuzzing broke). Anything unreadable, or
// larger than kMaxImageSide on a side, is nullopt with the reason in `reason` when given; never
// an exception or a crash, so a damaged asset only costs its own picture.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes,
                                 std::string* reason = nullptr);

struct ImageSize {
    int w = 0, h = 0;
};
// What DecodeImage checks before it decodes a pixel, from the file's header alone: the size, or
// nullopt with the reason when the header already says the picture cannot be decoded.
std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes,
                                       std::string* reason = nullptr);

// What a picture kept as its file's bytes is checked for when it is read, without a pixel
// decoded: the header as ReadImageSize reads it, then every chunk of the file whole and matching
// its checksum, image data present, up to the end chunk. A file cut short or with bytes changed
// fails here, for a small part of a decode's time; only data that was written wrong with its
// checksums and all waits for the decode, when the picture is first drawn.
std::optional<ImageSize> CheckImageFile(std::span<const std::uint8_t> bytes,
                                        std::string* reason = nullptr);
// The checksum a PNG chunk carries (CRC-32 of its type and data), as CheckImageFile computes it.
std::uint32_t PngChunkChecksum(std::span<const std::uint8_t> typeAndData);

// Writes a PNG through a temporary file and a rename, so a reader never sees half a picture.
// False when the image is malformed or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace engine
