// What one drawn frame costs on the headless software renderer with a busy scene: 200 sprites
// and 50 labels of Chinese text. Static, the labels' layouts are cached; growing, one label gains
// a character every frame (a typewriter), which must cost about one layout of one label more.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_service.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

constexpr const char* kText =
    "夜色渐深，灯火一盏一盏亮起。她推开窗，听见远处传来熟悉的歌声，仿佛回到了小时候。";

Image Checker(int w, int h) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t v = ((x / 8 + y / 8) % 2) != 0 ? 230 : 60;
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = v;
            p[1] = static_cast<std::uint8_t>(255 - v);
            p[2] = 128;
            p[3] = 255;
        }
    return image;
}

EngineOptions BenchOptions() {
    EngineOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.preferencesFile = std::filesystem::temp_directory_path() / "lumo-frame-bench-prefs.json";
    o.echoLog = false;
    return o;
}

// 200 sprites over the view and 50 labels of two wrapped lines each, in a grid.
Label* BuildBusyScene(Engine& engine) {
    Scene& scene = engine.GetScene();
    scene.CreateObject("camera")->AddComponent<Camera>();
    TexturePtr picture = engine.Textures().FromImage("checker", Checker(64, 64));
    for (int i = 0; i < 200; ++i) {
        Object* o = scene.CreateObject("sprite");
        o->SetLocalPosition({-8.0f + static_cast<float>(i % 20) * 0.85f,
                             -4.5f + static_cast<float>(i / 20) * 1.0f, 0});
        o->AddComponent<SpriteRenderer>(picture);
    }
    Object* canvas = scene.CreateObject("ui");
    canvas->AddComponent<Canvas>();
    Label* first = nullptr;
    for (int i = 0; i < 50; ++i) {
        Object* o = scene.CreateObject("label", canvas);
        auto* rt = o->AddComponent<RectTransform>(Vec2{0, 1}, Vec2{250, 70}, Vec2{0, 1});
        rt->SetAnchoredPosition(
            {10.0f + static_cast<float>(i % 5) * 254, -10.0f - static_cast<float>(i / 5) * 71});
        Label* label = o->AddComponent<Label>(kText, 20);
        if (!first) first = label;
    }
    return first;
}

// Takes the engine's draw calls and throws them away: what the engine itself costs per frame,
// without SDL's rasterizer.
class NullRenderer final : public platform::Renderer {
  public:
    platform::TextureId CreateTexture(int, int, const std::uint8_t*) override { return next_++; }
    void UpdateTexture(platform::TextureId, int, int, int, int, const std::uint8_t*) override {}
    void DestroyTexture(platform::TextureId) override {}
    platform::Size OutputSize() const override { return {1280, 720}; }
    void BeginFrame(Color) override {}
    void SetClip(const Rect&) override {}
    void DrawTriangles(platform::TextureId, const platform::Vertex* v, int, const int*,
                       int) override {
        benchmark::DoNotOptimize(v);
    }
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, platform::Size&) override { return false; }

  private:
    platform::TextureId next_ = 1;
};

void RunFrames(benchmark::State& state, platform::Renderer& renderer) {
    const bool growing = state.range(0) != 0;
    Engine engine(BenchOptions());
    engine.AttachRenderer(&renderer);
    Label* typed = BuildBusyScene(engine);
    if (!engine.Fonts().GetFont()) {
        state.SkipWithError("no CJK font installed");
        return;
    }
    const std::string full = std::string(kText) + kText;
    const std::size_t chars = CountCodePoints(full);
    engine.Render();  // rasterizes every glyph once, as the first frame of a scene would
    std::size_t shown = 0;
    for (auto _ : state) {
        if (growing) {
            shown = shown % chars + 1;
            typed->SetText(Utf8Prefix(full, shown));
        }
        engine.Render();
    }
    state.counters["layouts"] = benchmark::Counter(static_cast<double>(typed->LayoutCount()),
                                                   benchmark::Counter::kAvgIterations);
}
void BM_RenderedFrame(benchmark::State& state) {
    std::string error;
    auto renderer = platform::SdlRenderer::Offscreen(1280, 720, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunFrames(state, *renderer);
}
BENCHMARK(BM_RenderedFrame)->ArgName("growing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutRasterizing(benchmark::State& state) {
    NullRenderer renderer;
    RunFrames(state, renderer);
}
BENCHMARK(BM_FrameWithoutRasterizing)
    ->ArgName("growing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
}  // namespace
