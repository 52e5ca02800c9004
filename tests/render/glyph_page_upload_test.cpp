// How the glyph pages reach the renderer: a page is made once, when it first holds glyphs, and
// later glyphs only update the part that changed. A page's texture is given only the rows that
// glyphs have taken, yet every texel a drawn glyph samples is the atlas's.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/frame_renderer.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/font_service.h"
#include "engine/ui/label.h"
#include "tests/render/recording_renderer.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using namespace engine;

// Keeps every texture's texels as the engine gave them; texels it was never given hold a colour
// no glyph page has, which a new texture on a real renderer would hold instead of the atlas's.
class MirrorRenderer final : public platform::Renderer {
  public:
    static constexpr std::array<std::uint8_t, 4> kNeverGiven{1, 2, 3, 4};
    struct Texels {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        const std::uint8_t* At(int x, int y) const {
            return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x)) *
                         4];
        }
    };

    platform::TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) override {
        Texels& t = textures[next];
        t.w = w;
        t.h = h;
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (rgba != nullptr) {
            t.rgba.assign(rgba, rgba + bytes);
        } else {
            for (std::size_t i = 0; i < bytes; i += 4)
                t.rgba.insert(t.rgba.end(), kNeverGiven.begin(), kNeverGiven.end());
        }
        return next++;
    }
    void UpdateTexture(platform::TextureId id, int x, int y, int w, int h,
                       const std::uint8_t* rgba) override {
        Texels& t = textures.at(id);
        ASSERT_TRUE(platform::RegionInside({t.w, t.h}, x, y, w, h));
        for (int row = 0; row < h; ++row)
            std::copy_n(rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4,
                        static_cast<std::size_t>(w) * 4,
                        t.rgba.begin() + static_cast<std::ptrdiff_t>(
                                             (static_cast<std::size_t>(y + row) * t.w + x) * 4));
    }
    void DestroyTexture(platform::TextureId id) override { textures.erase(id); }
    platform::Size OutputSize() const override { return {1280, 720}; }
    void BeginFrame(Color) override {}
    void SetClip(const Rect&) override {}
    void DrawTriangles(platform::TextureId, const platform::Vertex*, int, const int*,
                       int) override {}
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, platform::Size&) override { return false; }

    std::map<platform::TextureId, Texels> textures;
    platform::TextureId next = 1;
};

class GlyphPageUpload : public UiTest {
  protected:
    void SetUp() override { engine().AttachRenderer(&renderer_); }
    RecordingRenderer renderer_;
};

TEST_F(GlyphPageUpload, ANewPageIsMadeOnceAndLaterGlyphsOnlyUpdateIt) {
    Object* canvas = MakeCanvas(scene(), "ui");
    Label* label = MakeLabel(scene(), canvas, "label", {100, 100, 400, 100}, "加载中");
    engine().Render();
    EXPECT_EQ(renderer_.created, 1) << "the first frame's glyphs are on one page, made once";
    EXPECT_EQ(renderer_.destroyed, 0);
    const int updatedBefore = renderer_.updated;

    label->SetText("你好");
    engine().Render();
    EXPECT_EQ(renderer_.created, 1) << "no new page for two more glyphs";
    EXPECT_EQ(renderer_.destroyed, 0);
    EXPECT_GT(renderer_.updated, updatedBefore) << "the new glyphs reach the page";
}

// Each glyph quad of the last frame, as the texels bilinear filtering can reach from it: its
// rectangle on the page and the row and column beyond each edge.
struct SampledArea {
    int page = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
};
std::vector<SampledArea> GlyphQuadsOfTheLastFrame(Engine& engine, int pageSize) {
    std::vector<SampledArea> areas;
    for (const DrawList::Batch& batch : engine.Frames().LastFrame().Batches()) {
        if (batch.texture.kind != DrawTexture::Kind::GlyphPage) continue;
        for (std::size_t q = 0; q + 4 <= batch.vertices.size(); q += 4) {
            float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
            for (std::size_t k = q; k < q + 4; ++k) {
                u0 = std::min(u0, batch.vertices[k].u);
                u1 = std::max(u1, batch.vertices[k].u);
                v0 = std::min(v0, batch.vertices[k].v);
                v1 = std::max(v1, batch.vertices[k].v);
            }
            const auto texel = [&](float t) { return static_cast<int>(std::lround(t * pageSize)); };
            areas.push_back({batch.texture.page, std::max(texel(u0) - 1, 0),
                             std::max(texel(v0) - 1, 0), std::min(texel(u1), pageSize - 1),
                             std::min(texel(v1), pageSize - 1)});
        }
    }
    return areas;
}

TEST(GlyphPageTexels, EveryTexelAGlyphSamplesIsTheAtlasAsTheTextGrowsOverManyRows) {
    TestEngine t;
    MirrorRenderer renderer;
    t.engine->AttachRenderer(&renderer);
    Object* canvas = MakeCanvas(t.scene(), "ui");
    Label* small = MakeLabel(t.scene(), canvas, "small", {10, 10, 1200, 100}, "加载中", 20);
    t.engine->Render();
    // Larger sizes and new characters frame by frame: the page's used rows grow past what its
    // texture was first given, and glyphs land both beside the first ones and below them.
    const std::string characters = "年底的最后一个星期雾湾镇渡轮比平时晚到了四十分钟还是这么大";
    Label* large = MakeLabel(t.scene(), canvas, "large", {10, 120, 1200, 600}, "", 24);
    for (int size : {24, 40, 64, 96}) {
        large->SetFontSize(size);
        for (std::size_t end = 3; end <= characters.size(); end += 3 * 4) {
            large->SetText(characters.substr(0, end));
            t.engine->Render();
        }
    }
    small->SetText("加载中你好");
    t.engine->Render();

    const GlyphAtlas& atlas = t.engine->Fonts().Atlas();
    const int size = atlas.PageSize();
    ASSERT_EQ(atlas.PageCount(), 1) << "the case is about one page growing";
    ASSERT_GT(atlas.RowsUsed(0), 200) << "the glyphs should reach well down the page";
    ASSERT_EQ(renderer.textures.size(), 1u);
    const MirrorRenderer::Texels& texels = renderer.textures.begin()->second;
    const std::span<const std::uint8_t> pixels = atlas.PagePixels(0);
    const std::vector<SampledArea> areas = GlyphQuadsOfTheLastFrame(*t.engine, size);
    ASSERT_GT(areas.size(), 20u);
    int wrong = 0;
    for (const SampledArea& a : areas)
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x)
                if (!std::equal(texels.At(x, y), texels.At(x, y) + 4,
                                &pixels[(static_cast<std::size_t>(y) * size + x) * 4]))
                    ++wrong;
    EXPECT_EQ(wrong, 0) << "texels a glyph samples that differ from the atlas";
    EXPECT_TRUE(std::equal(texels.At(0, size - 1), texels.At(0, size - 1) + 4,
                           MirrorRenderer::kNeverGiven.begin()))
        << "the rows no glyph has taken are not copied";
}

}  // namespace
}  // namespace lumo::test
