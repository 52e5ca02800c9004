// Pictures made in code are kept once per name, so rebuilding a scene reuses them.

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/texture_cache.h"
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
