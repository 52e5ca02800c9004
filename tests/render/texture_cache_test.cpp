// Pictures made in code are kept once per name, so rebuilding a scene reuses them; pictures read
// by name are decoded when first drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/media/texture_cache.h"
#include "engine/resources/resource_loader.h"
#include "tests/render/recording_renderer.h"
#include "tests/support/test_engine.h"

namespace {

engine::Image Solid(int w, int h, std::uint8_t shade) {
    return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), shade)};
}

TEST(TextureCache, AMadePictureKeepsItsNameAndAskingAgainReusesIt) {
    lumo::test::TestEngine t;
    engine::TextureCache& cache = t.engine->Textures();
    engine::TexturePtr first = cache.FromImage("fill/cell", Solid(4, 4, 10));
    engine::TexturePtr again = cache.FromImage("fill/cell", Solid(8, 8, 200));
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->Width(), 4) << "the first picture under a name stays";
    engine::TexturePtr other = cache.FromImage("fill/hole", Solid(2, 2, 0));
    EXPECT_NE(other, first);
    EXPECT_EQ(cache.MadeCount(), 2u);
}

// Catalogue pictures are decoded once at start-up; a window showing one must not copy its pixels.
TEST(TextureCache, AnAdoptedPictureIsSharedNotCopied) {
    lumo::test::TestEngine t;
    engine::TextureCache& cache = t.engine->Textures();
    auto picture = std::make_shared<const engine::Texture>(
        engine::Texture{"external/images/bg/room", Solid(4, 4, 10)});
    engine::TexturePtr shown = cache.Adopt(picture);
    EXPECT_EQ(shown, picture);
    EXPECT_EQ(shown->image.rgba.data(), picture->image.rgba.data());
    auto sameName = std::make_shared<const engine::Texture>(
        engine::Texture{"external/images/bg/room", Solid(8, 8, 200)});
    EXPECT_EQ(cache.Adopt(sameName), picture) << "the first picture under a name stays";
    EXPECT_EQ(cache.Adopt(nullptr), nullptr);
    EXPECT_EQ(cache.MadeCount(), 1u);
}

}  // namespace

namespace {

// A picture read by name is decoded when it is first drawn, once; until then its header gives
// its size. One whose pixels turn out damaged says so when drawn, once, and draws nothing.
struct LazyCase {
    const char* name;
    const char* root;     // under tests/fixtures
    const char* picture;  // resource name
    int width;            // known before any pixel is decoded
    bool decodes;
};

void PrintTo(const LazyCase& c, std::ostream* os) {
    *os << c.name;
}

class LazyPicture : public ::testing::TestWithParam<LazyCase> {};

TEST_P(LazyPicture, IsDecodedWhenFirstDrawnAndOnlyThen) {
    const LazyCase& c = GetParam();
    engine::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    engine::ResourceLoader loader(std::filesystem::path(LUMO_TEST_FIXTURES) / c.root, log);
    engine::TextureCache cache(loader);
    engine::TexturePtr picture = cache.Load(c.picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->image.w, 0) << "decoded before it was drawn";
    EXPECT_EQ(cache.Upload(*picture), 0u) << "no renderer, nothing to draw into";
    EXPECT_EQ(picture->image.w, 0);

    lumo::test::RecordingRenderer renderer;
    cache.SetRenderer(&renderer);
    const engine::platform::TextureId id = cache.Upload(*picture);
    EXPECT_EQ(id != 0, c.decodes);
    EXPECT_EQ(picture->image.w, c.decodes ? c.width : 0);
    EXPECT_TRUE(picture->encoded.empty()) << "the file's bytes are kept after decoding";
    EXPECT_EQ(cache.Upload(*picture), id);
    EXPECT_EQ(renderer.created, c.decodes ? 1 : 0);
    int unreadable = 0;
    for (const std::string& line : log.Captured())
        if (line.starts_with("image unreadable: " + std::string(c.picture))) ++unreadable;
    EXPECT_EQ(unreadable, c.decodes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LazyPicture,
                         ::testing::Values(LazyCase{"sound", "", "showcase/ball", 32, true},
                                           LazyCase{"truncated", "damaged/image_truncated",
                                                    "external/images/cut", 128, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
