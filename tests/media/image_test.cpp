#include "engine/media/image.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class ImageFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lumo_image_test_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::vector<std::uint8_t> ReadAll(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

// Varied colour and alpha in every texel, so any channel mix-up or premultiplication shows.
Image Gradient(int w, int h) {
    Image image{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 255 / w),
                                                 static_cast<std::uint8_t>(y * 255 / h),
                                                 static_cast<std::uint8_t>((x * 7 + y * 13) & 0xff),
                                                 static_cast<std::uint8_t>(255 - x * 3)});
        }
    }
    return image;
}

TEST_F(ImageFiles, PngRoundTripIsExact) {
    const Image original = Gradient(37, 21);
    const fs::path path = dir_ / "shot.png";
    ASSERT_TRUE(WritePng(path, original));
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    const std::optional<Image> decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->w, 37);
    EXPECT_EQ(decoded->h, 21);
    EXPECT_TRUE(*decoded == original);
}

TEST_F(ImageFiles, WritingLeavesOnlyTheFinishedFile) {
    const fs::path path = dir_ / "shot.png";
    ASSERT_TRUE(WritePng(path, Gradient(4, 4)));
    ASSERT_TRUE(WritePng(path, Gradient(8, 2)));  // replacing an existing file works too
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
    const std::optional<Image> decoded = DecodeImage(ReadAll(path));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->w, 8);
}

TEST_F(ImageFiles, WriteFailsIntoAMissingFolder) {
    EXPECT_FALSE(WritePng(dir_ / "missing" / "shot.png", Gradient(2, 2)));
}

TEST_F(ImageFiles, WriteRejectsMalformedImages) {
    Image wrongSize = Gradient(4, 4);
    wrongSize.rgba.pop_back();
    EXPECT_FALSE(WritePng(dir_ / "a.png", wrongSize));
    EXPECT_FALSE(WritePng(dir_ / "b.png", Image{0, 0, {}}));
    EXPECT_FALSE(WritePng(dir_ / "c.png", Image{-2, 2, std::vector<std::uint8_t>(16)}));
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ImageFiles, DamagedPngIsRejected) {
    const fs::path path = dir_ / "shot.png";
    ASSERT_TRUE(WritePng(path, Gradient(16, 16)));
    std::vector<std::uint8_t> bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 40u);
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(DecodeImage(bytes).has_value());
}

TEST(DecodeImage, GarbageIsRejected) {
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {0},
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
        // A PNG signature followed by nonsense.
        {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        std::vector<std::uint8_t>(4096, 0xff),
    };
    for (const auto& bytes : inputs) {
        EXPECT_FALSE(DecodeImage(bytes).has_value()) << bytes.size() << " bytes";
    }
}

TEST(DecodeImage, GreyscaleExpandsToRgba) {
    // A 2 x 1 one-channel PNG: stb reads it as one channel and we always hand back four.
    const std::uint8_t grey[] = {10, 200};
    std::vector<std::uint8_t> bytes;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* into = static_cast<std::vector<std::uint8_t>*>(out);
            into->insert(into->end(), static_cast<std::uint8_t*>(data),
                         static_cast<std::uint8_t*>(data) + size);
        },
        &bytes, 2, 1, 1, grey, 2);
    const std::optional<Image> image = DecodeImage(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

std::vector<std::uint8_t> BigEndian32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// The signature and the IHDR chunk of a PNG of the given size: all that is read of its header.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto add = [&png](const std::vector<std::uint8_t>& bytes) {
        png.insert(png.end(), bytes.begin(), bytes.end());
    };
    add(BigEndian32(13));
    add({'I', 'H', 'D', 'R'});
    add(BigEndian32(w));
    add(BigEndian32(h));
    add({8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    add(BigEndian32(0));   // checksum (not checked by the header read)
    return png;
}

// An 18-byte uncompressed true-colour TGA header.
std::vector<std::uint8_t> TgaHeader(std::uint16_t w, std::uint16_t h) {
    return {0,
            0,
            2,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            static_cast<std::uint8_t>(w),
            static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(h),
            static_cast<std::uint8_t>(h >> 8),
            32,
            8};
}

// Headers claiming gigabytes used to be decoded (6.2 GB and 8 s for 23000 x 23000, or an abort
// under a memory limit); now the size is read first and refused with a reason.
TEST(DecodeImage, PicturesLargerThan4096OnASideAreRefusedFromTheirHeader) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"PNG header, 23000 x 23000", PngHeader(23000, 23000),
         "23000 x 23000 pixels, more than 4096 on a side"},
        // Only PNG is decoded at all: a TGA header is no picture of ours, whatever size it
        // claims.
        {"18-byte TGA header, 23000 x 23000", TgaHeader(23000, 23000),
         "not a picture (unknown image type)"},
        {"PNG header, 16000 x 16000", PngHeader(16000, 16000),
         "16000 x 16000 pixels, more than 4096 on a side"},
        {"PNG header, 4097 x 1", PngHeader(4097, 1), "4097 x 1 pixels, more than 4096 on a side"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(DecodeImage(c.bytes, &reason).has_value()) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST(DecodeImage, APictureOf4096OnASideStillDecodes) {
    const Image wide{4096, 1, std::vector<std::uint8_t>(4096 * 4, 200)};
    const fs::path file = fs::temp_directory_path() / "lumo_image_test_wide.png";
    ASSERT_TRUE(WritePng(file, wide));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    fs::remove(file);
    const auto image = DecodeImage(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->w, 4096);
    EXPECT_EQ(image->rgba, wide.rgba);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Found by fuzzing: a 9.8 KB PNG of 128 x 128 whose inflate stream made the decoder grow its
// buffer to 2 GB and more. Every allocation of the decoder is capped now, so it is refused
// with a reason instead.
TEST(DecodeImage, APngWhoseInflateRunsAwayIsRefused) {
    std::ifstream in(std::string(LUMO_TEST_FIXTURES) + "/media/png_inflate_runaway.png",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 9831u);
    std::string reason;
    EXPECT_FALSE(DecodeImage(bytes, &reason).has_value());
    // The cap refused the allocation; the uncapped decoder asked for 2 GB before giving up.
    EXPECT_EQ(reason, "damaged picture (outofmem)");
}

// Found by fuzzing: a JPEG whose Huffman table made the decoder write past the end of an array.
// JPEG is not decoded at all now; the file is refused with its reason.
TEST(DecodeImage, JpegIsRefusedWithItsReason) {
    std::ifstream in(std::string(LUMO_TEST_FIXTURES) + "/media/jpeg_huffman_overrun.jpg",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    std::string reason;
    EXPECT_FALSE(DecodeImage(bytes, &reason).has_value());
    EXPECT_EQ(reason, "a JPEG picture; only PNG is decoded");
}

}  // namespace
}  // namespace engine
