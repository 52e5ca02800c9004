// What one busy frame costs in the headless software renderer: the path every play test and
// screenshot takes, so its speed bounds how fast the tests can step the game.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.h"

namespace engine::platform {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::vector<std::uint8_t> Checker(int w, int h) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = ((x / 8 + y / 8) % 2) != 0 ? 230 : 60;
            rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 128,
                                     static_cast<std::uint8_t>(x < 4 ? 128 : 255)});
        }
    }
    return rgba;
}

void AppendQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, float x, float y, float w,
                float h, float u0, float v0, float u1, float v1, Color color) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(),
                    {Vertex{x, y, u0, v0, color}, Vertex{x + w, y, u1, v0, color},
                     Vertex{x + w, y + h, u1, v1, color}, Vertex{x, y + h, u0, v1, color}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// 200 sprites of 96 × 96 from a 64 × 64 picture, one draw each as the world renders them, then
// 30 labels of 50 glyph-sized quads from an atlas, one batch per label. Argument 0 is the common
// case (opaque sprites, glyphs drawn at their atlas size); 1 is the costly one for SDL's
// software blitters (translucent sprites, glyphs scaled from larger atlas cells).
void BM_SoftwareFrame(benchmark::State& state) {
    const bool costly = state.range(0) != 0;
    std::string error;
    auto renderer = SdlRenderer::Offscreen(kWidth, kHeight, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::uint8_t> sprite = Checker(64, 64);
    const std::vector<std::uint8_t> atlas = Checker(512, 512);
    const TextureId spriteTexture = renderer->CreateTexture(64, 64, sprite.data());
    const TextureId atlasTexture = renderer->CreateTexture(512, 512, atlas.data());

    const Color spriteColor(1, 1, 1, costly ? 0.9f : 1.0f);
    std::vector<std::vector<Vertex>> sprites(200);
    std::vector<std::vector<int>> spriteIndices(200);
    for (int i = 0; i < 200; ++i) {
        AppendQuad(sprites[i], spriteIndices[i], static_cast<float>((i * 97) % (kWidth - 96)),
                   static_cast<float>((i * 53) % (kHeight - 96)), 96, 96, 0, 0, 1, 1, spriteColor);
    }
    constexpr float kGlyph = 22;
    const float cell = (costly ? 32.0f : kGlyph) / 512.0f;
    std::vector<std::vector<Vertex>> labels(30);
    std::vector<std::vector<int>> labelIndices(30);
    for (int line = 0; line < 30; ++line) {
        for (int g = 0; g < 50; ++g) {
            const float u = static_cast<float>(g % 16) * cell;
            const float v = static_cast<float>(g / 16) * cell;
            AppendQuad(labels[line], labelIndices[line], 20.0f + g * 24.0f, 10.0f + line * 23.0f,
                       kGlyph, kGlyph, u, v, u + cell, v + cell, Color(0.1f, 0.1f, 0.1f, 1));
        }
    }

    for (auto _ : state) {
        renderer->BeginFrame(Color(0.2f, 0.3f, 0.4f));
        for (int i = 0; i < 200; ++i) {
            renderer->DrawTriangles(spriteTexture, sprites[i].data(), 4, spriteIndices[i].data(),
                                    6);
        }
        for (int line = 0; line < 30; ++line) {
            renderer->DrawTriangles(
                atlasTexture, labels[line].data(), static_cast<int>(labels[line].size()),
                labelIndices[line].data(), static_cast<int>(labelIndices[line].size()));
        }
        renderer->Present();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The read-back half of a screenshot.
void BM_ReadPixels(benchmark::State& state) {
    std::string error;
    auto renderer = SdlRenderer::Offscreen(kWidth, kHeight, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer->BeginFrame(Color(0.2f, 0.3f, 0.4f));
    renderer->Present();
    std::vector<std::uint8_t> rgba;
    Size size;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer->ReadPixels(rgba, size));
    }
}
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::platform
