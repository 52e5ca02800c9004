#include "engine/media/image.h"

#include <gtest/gtest.h>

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
    // A 2 × 1 binary PGM: stb reads it as one channel and we always hand back four.
    const std::string pgm = "P5 2 1 255\n";
    std::vector<std::uint8_t> bytes(pgm.begin(), pgm.end());
    bytes.push_back(10);
    bytes.push_back(200);
    const std::optional<Image> image = DecodeImage(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

}  // namespace
}  // namespace engine
