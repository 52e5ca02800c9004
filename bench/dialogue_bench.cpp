// What the story windows cost per frame: a dialogue while a long line is typed (one character
// every third frame, the rest of the time only the timer), and the bubble column with 20 bubbles
// growing, staying and shrinking at once. Each runs with the update alone (what a headless run
// pays) and with the frame drawn by the headless software renderer (what a window pays).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/ui/label.h"
#include "game/basic/active_scene.h"
#include "game/basic/base_window.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/texture_config.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/scene/dialogue_windows_scene.h"

namespace {

using namespace lumo;

constexpr const char* kLine =
    "say 今天的天空灰蒙蒙的，一点颜色都没有。我们沿着河边走了很久，连一只鸟都没有看见，你说我们"
    "是不是该回去拿上画笔，把整条街都涂满颜色？";

engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.preferencesFile = std::filesystem::temp_directory_path() / "lumo-dialogue-bench-prefs.json";
    o.echoLog = false;
    return o;
}

ImageRef Picture(const std::string& name, int w, int h) {
    auto picture = std::make_shared<LoadedImage>();
    picture->name = name;
    picture->image = {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 200)};
    return picture;
}

void BuildWindows(engine::Scene& scene) {
    ActiveScene::Set(&scene);
    BuildDialogueUI(scene, {});
    BuildBubbleUI(scene);
    BuildHistoryUI(scene);
}

// The engine with the three windows, optionally drawing into an offscreen renderer.
struct Stage {
    explicit Stage(bool draw) : engine(BenchOptions()) {
        ResUtils::ResetStores();
        GameSettingConfig::dialogue_chara_scale = 1;
        TextureConfig::figures["kavo.normal"] = Picture("kavo", 240, 480);
        TextureConfig::figures["lumo.smile"] = Picture("lumo", 240, 480);
        TextureConfig::bgs["room"] = Picture("room", 320, 180);
        TextureConfig::avatars["kavo"] = Picture("avatar", 64, 64);
        if (draw) {
            std::string error;
            renderer = engine::platform::SdlRenderer::Offscreen(1280, 720, error);
            if (renderer) engine.AttachRenderer(renderer.get());
        }
        engine.LoadScene(BuildWindows);
        for (BaseWindow* w : engine.GetScene().FindObjectsOfType<BaseWindow>(true)) w->Init();
        engine.Frame(engine::Engine::kHeadlessStep);
    }
    ~Stage() {
        ActiveScene::Set(nullptr);
        ResUtils::ResetStores();
        HistoryRecord::items.clear();
    }
    void Frame() {
        engine.Frame(engine::Engine::kHeadlessStep);
        if (renderer) engine.Render();
    }
    bool Drawing() const { return renderer != nullptr; }

    std::unique_ptr<engine::platform::SdlRenderer> renderer;
    engine::Engine engine;
};

void Typing(benchmark::State& state) {
    Stage stage(state.range(0) != 0);
    if (state.range(0) != 0 && !stage.Drawing()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    auto script = std::make_shared<DialogueData>();
    script->Load(
        std::string("bg room\nfigure left kavo normal\nfigure right lumo smile\nname 卡沃\n") +
        kLine);
    DialogueUI& dialogue = *DialogueUI::I();
    dialogue.StartDialogue(script);
    for (auto _ : state) {
        // A line of 60 characters types for 180 frames; start it again before it is whole.
        if (!dialogue.isSaying) {
            state.PauseTiming();
            dialogue.StartDialogue(script);
            state.ResumeTiming();
        }
        stage.Frame();
    }
    // Revealing characters of a laid-out line must not lay it out again: about one layout per
    // line drawn, never one per character.
    state.counters["layouts"] =
        benchmark::Counter(static_cast<double>(dialogue.m_lblContent->LayoutCount()),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(Typing)->ArgName("drawn")->Arg(0)->Arg(1);

void TwentyBubbles(benchmark::State& state) {
    Stage stage(state.range(0) != 0);
    if (state.range(0) != 0 && !stage.Drawing()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    std::string text;
    for (int i = 0; i < 20; ++i) text += "bubble kavo 卡沃 先从角落开始试试，注意剩下的步数。\n";
    auto script = std::make_shared<BubbleDialogueData>();
    script->Load(text);
    BubbleUI& bubbles = *BubbleUI::I();
    bubbles.StartBubble(script);
    for (auto _ : state) {
        // Every bubble lives 4.5 s (270 frames); a new batch comes before the old one is gone.
        if (bubbles.bubbles < 20) {
            state.PauseTiming();
            bubbles.StartBubble(script);
            state.ResumeTiming();
        }
        stage.Frame();
    }
    state.counters["bubbles"] = bubbles.bubbles;
}
BENCHMARK(TwentyBubbles)->ArgName("drawn")->Arg(0)->Arg(1);

}  // namespace
