// The cost of the engine's frame: empty, and with a thousand each of updating objects, running
// tweens and waiting routines.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween_system.h"

namespace {

// Measures the engine's frame first with nothing added to the scene, then with 1000 objects that
// each carry a component, a waiting routine and a running tween. Both benchmarks step the engine
// by the same fixed headless step. The component turns its object by one on each update, while the
// tween writes the same object's position, so the two loads never touch the same value.
class Spinner : public engine::ComponentOf<Spinner> {
  public:
    void OnUpdate() override {
        engine::Object& o = GetObject();
        o.SetLocalRotation(o.LocalRotation() + 1);
    }
};

// 1e9 seconds is about 31 years of engine time, so the routine is still waiting when the run ends.
engine::Routine WaitLong() {
    co_await engine::WaitSeconds(1e9);
}

engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.preferencesFile = std::filesystem::temp_directory_path() / "lumo-bench-prefs.json";
    o.echoLog = false;
    return o;
}

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine e(BenchOptions());
    for (auto _ : state) e.Frame(engine::Engine::kHeadlessStep);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithThousands(benchmark::State& state) {
    engine::Engine e(BenchOptions());
    engine::Scene& scene = e.GetScene();
    for (int i = 0; i < 1000; ++i) {
        engine::Object* o = scene.CreateObject("o" + std::to_string(i));
        Spinner* s = o->AddComponent<Spinner>();
        s->StartRoutine(WaitLong());
        // The tween's liveness test goes through this Ref, since the raw pointer the other lambdas
        // capture cannot tell whether the object still exists.
        engine::Ref<engine::Object> ref = o;
        e.Tweens()
            .To(
                {o, [ref] { return static_cast<bool>(ref); }}, [o] { return o->LocalPosition().x; },
                [o](float x) {
                    o->SetLocalPosition({x, 0, 0});
                },
                100.0f, 1e9)
            .SetEase(engine::Ease::InOutSine);
    }
    // One frame outside the timing keeps first-frame work out of the figure.
    e.Frame(engine::Engine::kHeadlessStep);
    for (auto _ : state) e.Frame(engine::Engine::kHeadlessStep);
    state.counters["routines"] = static_cast<double>(e.Routines().Count());
    state.counters["tweens"] = e.Tweens().ActiveCount();
}
BENCHMARK(BM_FrameWithThousands);

}  // namespace
