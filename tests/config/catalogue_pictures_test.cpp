// Catalogue pictures are read and checked at start-up and decoded when first drawn: a damaged
// file is refused at load with its reason, a sound one keeps only its file's bytes until the
// renderer needs its pixels, and then shows exactly what the file holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/image.h"
#include "engine/media/texture_cache.h"
#include "game/config/lumo_config.h"
#include "game/config/res_utils.h"
#include "game/config/texture_config.h"
#include "tests/config/config_test_support.h"
#include "tests/render/recording_renderer.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes four bytes a pixel, row by row, with the column in red and the row in green, so a decoded
// picture that is shifted, flipped or transposed differs from it. Sides up to 64 keep the values
// apart: 63 * 4 = 252 still fits a byte, while 64 * 4 would wrap to 0.
engine::Image Gradient(int w, int h) {
    engine::Image image{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 4),
                                                 static_cast<std::uint8_t>(y * 4), 90, 255});
    return image;
}

Bytes ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps every byte as it is; a text mode that translates line ends would change
    // the picture's data.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the image data chunk of a PNG begins (its length field), for the cases that damage it.
std::size_t ImageDataChunk(const Bytes& png) {
    // Chunks start after the 8-byte PNG signature. The loop condition keeps the four length bytes
    // and the four type bytes inside the file.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        // PNG stores its numbers with the highest byte first.
        const std::uint32_t length = (std::uint32_t{png[at]} << 24) |
                                     (std::uint32_t{png[at + 1]} << 16) |
                                     (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT") return at;
        // A chunk is its data plus 12 bytes: length, type and checksum at 4 each. The header chunk
        // at 8 holds 13 bytes of data, so the next chunk starts at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    // Zero means there is no image data chunk; a real chunk cannot start there, as the signature
    // does.
    return 0;
}

// The catalogue both kinds of case load: one background, `room`, whose file holds `file`, written
// into `assets` and read the way the game reads its catalogue at start-up, by an engine on that
// folder (made after the files are there, as the game's is).
std::unique_ptr<lumo::test::TestEngine> LoadOnePictureCatalogue(const lumo::test::TempDir& assets,
                                                                const Bytes& file) {
    assets.Write("external/images/room.png", std::string(file.begin(), file.end()));
    assets.Write("external/configs/dialogue_bg.txt", "room = images/room.png\n");
    auto t = std::make_unique<lumo::test::TestEngine>(assets.Path());
    lumo::LumoConfig list(*t->engine);
    list.LoadConfigFromPath("dialogue_bg.txt");
    lumo::TextureConfig::LoadBGs(list);
    return t;
}

struct PictureCase {
    const char* name;
    // Works in place and may shorten or replace the whole file.
    std::function<void(Bytes&)> damage;  // applied to a sound 64 x 64 PNG
    const char* reason;                  // of the load's line; empty when the picture loads
};

// Lets a failing test print the case's name rather than the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class CataloguePicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(CataloguePicture, IsCheckedAtLoadAndDecodedOnlyWhenFirstDrawn) {
    const PictureCase& c = GetParam();
    lumo::test::FreshGameStores stores;
    lumo::test::TempDir assets;
    const engine::Image source = Gradient(64, 64);
    ASSERT_TRUE(engine::WritePng(assets / "sound.png", source));
    Bytes file = ReadAll(assets / "sound.png");
    c.damage(file);
    const std::unique_ptr<lumo::test::TestEngine> t = LoadOnePictureCatalogue(assets, file);

    const std::vector<std::string> refused =
        lumo::test::LinesStartingWith(t->engine->GetLog().Captured(), "image unreadable");
    ASSERT_TRUE(lumo::TextureConfig::bgs.contains("room")) << "the key stays, as with any miss";
    const lumo::ImageRef picture = lumo::ResUtils::LoadBG("room");
    if (*c.reason != '\0') {
        EXPECT_FALSE(picture) << "a damaged picture is none from the start";
        EXPECT_EQ(refused, (std::vector<std::string>{"image unreadable: external/images/room (" +
                                                     std::string(c.reason) + ")"}));
        return;
    }
    ASSERT_TRUE(picture);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 64);
    EXPECT_EQ(picture->image.w, 0) << "decoded before it was drawn";
    EXPECT_EQ(picture->encoded, file) << "the file's bytes are what is kept";

    // Drawn the way a window draws it: adopted by the cache, uploaded to the renderer.
    lumo::test::RecordingRenderer renderer;
    engine::TextureCache& cache = t->engine->Textures();
    cache.SetRenderer(&renderer);
    EXPECT_NE(cache.Upload(*cache.Adopt(picture)), 0u);
    EXPECT_EQ(picture->image, source) << "the pixels the file holds";
    EXPECT_TRUE(picture->encoded.empty()) << "the file's bytes go once decoded";
    cache.SetRenderer(nullptr);
}

// The byte counts follow the PNG layout. The end chunk has no data, so dropping 12 bytes removes
// exactly that chunk; 33 bytes are the 8-byte signature and the 25-byte header chunk. Within the
// image data chunk, offset 5 is the second letter of its type and offset 20 is a data byte, since
// data starts at offset 8. The last argument names each test after its case, so the names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CataloguePicture,
    ::testing::Values(PictureCase{"sound", [](Bytes&) {}, ""},
                      PictureCase{"cut_short", [](Bytes& b) { b.resize(b.size() / 2); },
                                  "damaged picture (the file ends inside its IDAT chunk)"},
                      PictureCase{"end_chunk_missing", [](Bytes& b) { b.resize(b.size() - 12); },
                                  "damaged picture (the file ends before its end chunk)"},
                      PictureCase{"image_data_changed",
                                  [](Bytes& b) { b[ImageDataChunk(b) + 20] ^= 0x10; },
                                  "damaged picture (its IDAT chunk fails its checksum)"},
                      PictureCase{"chunk_type_garbled",
                                  [](Bytes& b) { b[ImageDataChunk(b) + 5] = 0x07; },
                                  "damaged picture (a chunk type that is not four letters)"},
                      PictureCase{"header_only", [](Bytes& b) { b.resize(33); },
                                  "damaged picture (the file ends before its end chunk)"},
                      PictureCase{"not_a_picture",
                                  [](Bytes& b) {
                                      // Two bytes cannot hold a PNG signature, so the reason is
                                      // about the type and not about a chunk.
                                      b.assign({'h', 'i'});
                                  },
                                  "not a picture (unknown image type)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The one damage the load cannot see without decoding: image data written wrong with a checksum
// that matches it. The picture loads with its size, and its first draw says it is unreadable and
// draws nothing, once.
TEST(CataloguePictureDecode, ImageDataWrongWithAMatchingChecksumIsReportedWhenFirstDrawn) {
    lumo::test::FreshGameStores stores;
    lumo::test::TempDir assets;
    ASSERT_TRUE(engine::WritePng(assets / "sound.png", Gradient(64, 64)));
    Bytes file = ReadAll(assets / "sound.png");
    const std::size_t chunk = ImageDataChunk(file);
    const std::uint32_t length = (std::uint32_t{file[chunk]} << 24) |
                                 (std::uint32_t{file[chunk + 1]} << 16) |
                                 (std::uint32_t{file[chunk + 2]} << 8) | file[chunk + 3];
    for (std::size_t i = chunk + 8; i < chunk + 8 + length; ++i) file[i] = 0xFF;
    const std::uint32_t checksum = engine::PngChunkChecksum(
        std::span<const std::uint8_t>(file).subspan(chunk + 4, 4 + length));
    for (int i = 0; i < 4; ++i)
        file[chunk + 8 + length + i] = static_cast<std::uint8_t>(checksum >> (24 - 8 * i));
    const std::unique_ptr<lumo::test::TestEngine> t = LoadOnePictureCatalogue(assets, file);
    const lumo::ImageRef picture = lumo::ResUtils::LoadBG("room");
    ASSERT_TRUE(picture) << "the file is whole and its checksums match";
    EXPECT_EQ(picture->Width(), 64);

    lumo::test::RecordingRenderer renderer;
    engine::TextureCache& cache = t->engine->Textures();
    cache.SetRenderer(&renderer);
    EXPECT_EQ(cache.Upload(*cache.Adopt(picture)), 0u) << "nothing to draw";
    EXPECT_EQ(cache.Upload(*picture), 0u);
    EXPECT_EQ(renderer.created, 0);
    const std::vector<std::string> lines =
        lumo::test::LinesStartingWith(t->engine->GetLog().Captured(), "image unreadable");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("image unreadable: external/images/room (damaged picture"))
        << lines[0];
    cache.SetRenderer(nullptr);
}

}  // namespace
