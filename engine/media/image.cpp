#include "engine/media/image.h"

#include <stb/stb_image_write.h>
#include "engine/media/stb_image_capped.h"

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
    if (image.w > INT_MAX / kChannels) return false;
    const auto expected = static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) *
                          static_cast<std::size_t>(kChannels);
    return image.rgba.size() == expected;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

// The width and height in a PNG's header (its first chunk, IHDR), when the bytes start like one.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(
    std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    return std::pair{be32(16), be32(20)};
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::span<const std::uint8_t> bytes, std::string* reason) {
    const auto fail = [&](std::string why) -> std::optional<ImageSize> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty file");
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

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* reason) {
    const auto fail = [&](std::string why) -> std::optional<Image> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    const std::optional<ImageSize> header = ReadImageSize(bytes, reason);
    if (!header) return std::nullopt;
    int w = 0, h = 0, channelsInFile = 0;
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

    const std::filesystem::path temp = TemporaryPathFor(path);
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(encoded.data()),
                   static_cast<std::streamsize>(encoded.size()));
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
