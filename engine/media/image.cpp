/*
 * Turns PNG bytes into RGBA images and images back into PNG files, giving a reason when it refuses
 * input. ReadImageSize is the gate: CheckImageFile and DecodeImage both call it first and rely on
 * the size limits it sets. The first then walks the chunks and their checksums, the second decodes
 * the pixels. WritePng goes the other way and encodes into memory before it touches the disk.
 */
#include "engine/media/image.h"

#include <stb/stb_image_write.h>
#include "engine/media/stb_image_capped.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr int kChannels = 4;

// Guards the size arithmetic below against images too large for an int stride.
bool HasValidShape(const Image& image) {
    if (image.w <= 0 || image.h <= 0) return false;
    // The stride given to the encoder is w * 4 as an int, so w may be at most 536870911.
    if (image.w > INT_MAX / kChannels) return false;
    // Multiplied as size_t, since w * h * 4 can pass INT_MAX even when w is in range. A 2 x 3
    // image must hold exactly 24 bytes.
    const auto expected = static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) *
                          static_cast<std::size_t>(kChannels);
    return image.rgba.size() == expected;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Adds to the file name itself, so shot.png becomes shot.png.tmp in the same directory and the
// later rename stays within one file system.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

// Reads four bytes from `at` unchecked, so callers make sure they are there. Each byte is widened
// before its shift, because a promoted int would overflow at 24 bits for 0x80 and up. The bytes 00
// 00 01 02 give 258.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// The width and height in a PNG's header (its first chunk, IHDR), when the bytes start like one.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(
    std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk's length at 8 and type at 12, then width at
    // 16 and height at 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return std::pair{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

// The chunk checksum of PNG files (CRC-32, reflected polynomial 0xEDB88320).
constexpr std::array<std::uint32_t, 256> MakeChunkChecksumTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Eight steps, one per bit of n: entry 128 shifts down to 1 in seven steps, and the eighth
        // leaves 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kChunkChecksumTable = MakeChunkChecksumTable();

// Walks the chunks after the signature: each one whole and matching its checksum, at least one
// of image data, and the end chunk reached. The reason names the first fault.
std::optional<std::string> ChunkFault(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kSignatureBytes = 8, kFrameBytes = 12;  // length, type, checksum
    bool imageData = false;
    // Needs at least 8 bytes, or the first subtraction wraps around; CheckImageFile makes sure of
    // that by running ReadImageSize first. `at` never passes the end of the file, since a chunk is
    // stepped over only once it is known to fit.
    for (std::size_t at = kSignatureBytes;;) {
        if (bytes.size() - at < kFrameBytes) return "the file ends before its end chunk";
        const std::uint32_t length = BigEndian32(bytes, at);
        // A chunk's type is four ASCII letters; anything else is damage, and stays out of the log.
        const std::span<const std::uint8_t> typeBytes = bytes.subspan(at + 4, 4);
        if (!std::all_of(typeBytes.begin(), typeBytes.end(), [](std::uint8_t c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            }))
            return "a chunk type that is not four letters";
        const std::string type(typeBytes.begin(), typeBytes.end());
        // Compared by subtraction, so a huge claimed length cannot wrap a sum. Passing it also
        // keeps 4 + length within 32 bits for the file sizes ReadImageSize lets through.
        if (length > bytes.size() - at - kFrameBytes)
            return "the file ends inside its " + type + " chunk";
        const std::span<const std::uint8_t> typeAndData = bytes.subspan(at + 4, 4 + length);
        if (PngChunkChecksum(typeAndData) != BigEndian32(bytes, at + 8 + length))
            return "its " + type + " chunk fails its checksum";
        if (type == "IDAT") imageData = true;
        if (type == "IEND")
            return imageData ? std::nullopt : std::optional<std::string>("no image data");
        // A 13-byte IHDR at 8 puts the next chunk at 8 + 12 + 13 = 33.
        at += kFrameBytes + length;
    }
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes, std::string* reason) {
    const auto fail = [&](std::string why) -> std::optional<ImageSize> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty file");
    // stb_image takes the length as an int, so this test keeps the casts here and in DecodeImage
    // lossless.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("larger than 2 GB");
    int w = 0, h = 0, channelsInFile = 0;
    // The header alone says how much memory the picture would take; a few damaged bytes can
    // claim gigabytes, so the size is checked before a single pixel is decoded. A PNG's size is
    // read here: the decoder refuses the largest ones without saying why.
    if (const auto side = PngSize(bytes);
        side && (side->first > kMaxImageSide || side->second > kMaxImageSide)) {
        return fail(std::to_string(side->first) + " x " + std::to_string(side->second) +
                    " pixels, more than " + std::to_string(kMaxImageSide) + " on a side");
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return fail("a JPEG picture; only PNG is decoded");
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                              &channelsInFile) == 0) {
        const char* why = stbi_failure_reason();
        return fail(std::string("not a picture") + (why ? std::string(" (") + why + ")" : ""));
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        return fail(std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                    std::to_string(kMaxImageSide) + " on a side");
    }
    return ImageSize{w, h};
}

// Starting and ending with all bits inverted is part of CRC-32. For the empty IEND chunk the input
// is just its four letters and the result is 0xAE426082.
std::uint32_t PngChunkChecksum(std::span<const std::uint8_t> typeAndData) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t byte : typeAndData)
        c = kChunkChecksumTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<ImageSize> CheckImageFile(std::span<const std::uint8_t> bytes, std::string* reason) {
    std::optional<ImageSize> size = ReadImageSize(bytes, reason);
    if (!size) return std::nullopt;
    if (std::optional<std::string> fault = ChunkFault(bytes)) {
        if (reason) *reason = "damaged picture (" + *fault + ")";
        return std::nullopt;
    }
    return size;
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* reason) {
    const auto fail = [&](std::string why) -> std::optional<Image> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    const std::optional<ImageSize> header = ReadImageSize(bytes, reason);
    if (!header) return std::nullopt;
    int w = 0, h = 0, channelsInFile = 0;
    // Asking for four channels makes the result RGBA whatever the file holds, so channelsInFile
    // goes unused.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                            &channelsInFile, kChannels);
    if (pixels == nullptr) {
        const char* why = stbi_failure_reason();
        return fail(std::string("damaged picture") + (why ? std::string(" (") + why + ")" : ""));
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        stbi_image_free(pixels);
        return fail("picture size changed while decoding");
    }
    Image image;
    image.w = w;
    image.h = h;
    // At most 4096 * 4096 * 4 = 67108864 bytes. The pixels are copied because the decoder's block
    // must go back through stbi_image_free.
    const auto size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * kChannels;
    image.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
    if (!HasValidShape(image)) return false;
    std::vector<std::uint8_t> encoded;
    const int ok = stbi_write_png_to_func(&AppendBytes, &encoded, image.w, image.h, kChannels,
                                          image.rgba.data(), image.w * kChannels);
    if (ok == 0 || encoded.empty()) return false;

    // The target is touched only by the rename, so a failure before it leaves an existing picture
    // as it was.
    const std::filesystem::path temp = TemporaryPathFor(path);
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(encoded.data()),
                   static_cast<std::streamsize>(encoded.size()));
        // Pushes buffered bytes out now, so a full disk shows up before the rename rather than in
        // the destructor, which reports nothing.
        file.flush();
        if (!file) {
            file.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

}  // namespace engine
