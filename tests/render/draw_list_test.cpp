// The one batcher every renderer is fed by: quads of one texture become one draw call also
// across quads of other textures, as long as moving them cannot change a pixel.

#include <gtest/gtest.h>

#include <vector>

#include "engine/media/texture_cache.h"
#include "engine/render/draw_list.h"
#include "tests/render/recording_renderer.h"

namespace lumo::test {
namespace {

using engine::DrawList;
using engine::DrawTexture;
using engine::Rect;

struct Quad {
    int texture;  // 0 plain, 1 or 2 a picture
    Rect rect;
};

struct BatchCase {
    const char* name;
    std::vector<Quad> quads;
    std::vector<int> batchTextures;  // in drawing order
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawListBatching : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DrawListBatching, JoinsQuadsOfATextureWhereNothingBetweenThemOverlaps) {
    const engine::Texture a{"a", {}}, b{"b", {}};
    auto texture = [&](int which) {
        return which == 0 ? DrawTexture::Plain() : DrawTexture::Of(which == 1 ? &a : &b);
    };
    DrawList list;
    for (const Quad& q : GetParam().quads)
        list.AddRect(texture(q.texture), q.rect, {0, 0, 1, 1}, engine::Color::White());
    std::vector<int> textures;
    for (const DrawList::Batch& batch : list.Batches())
        textures.push_back(batch.texture.kind == DrawTexture::Kind::None ? 0
                           : batch.texture.picture == &a                 ? 1
                                                                         : 2);
    EXPECT_EQ(textures, GetParam().batchTextures);
    EXPECT_EQ(list.QuadCount(), GetParam().quads.size());

    // Every quad reaches the renderer, in one call per batch.
    RecordingRenderer renderer;
    list.Place(1, {0, 0}, renderer.size);
    const int calls = list.Submit(
        renderer, [](const DrawTexture& t) { return t.kind == DrawTexture::Kind::None ? 0u : 7u; });
    EXPECT_EQ(calls, static_cast<int>(textures.size()));
    int indices = 0;
    for (const RecordingRenderer::Draw& d : renderer.draws) indices += d.indices;
    EXPECT_EQ(indices, static_cast<int>(GetParam().quads.size()) * 6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListBatching,
    ::testing::Values(
        // Buttons in a column: plate, caption, plate, caption... two calls, not eight.
        BatchCase{"button column",
                  {{0, {0, 0, 100, 40}},
                   {1, {10, 10, 50, 20}},
                   {0, {0, 50, 100, 40}},
                   {1, {10, 60, 50, 20}},
                   {0, {0, 100, 100, 40}},
                   {1, {10, 110, 50, 20}}},
                  {0, 1}},
        // A caption on top of a later plate must stay after it.
        BatchCase{"overlapping",
                  {{0, {0, 0, 100, 40}},
                   {1, {10, 10, 50, 20}},
                   {0, {20, 0, 100, 40}},
                   {1, {30, 10, 50, 20}}},
                  {0, 1, 0, 1}},
        // Quads closer than two layout pixels count as touching.
        BatchCase{"touching",
                  {{1, {0, 0, 10, 10}}, {2, {11, 0, 10, 10}}, {1, {22, 0, 10, 10}}},
                  {1, 2, 1}},
        BatchCase{
            "apart", {{1, {0, 0, 10, 10}}, {2, {20, 0, 10, 10}}, {1, {40, 0, 10, 10}}}, {1, 2}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace lumo::test
