// Cost of one TweenSystem::Update with many running tweens, the common case
// during busy UI transitions.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_system.h"

namespace {

using engine::Seconds;
using engine::TweenSystem;

constexpr Seconds kFrame = 1.0 / 60.0;

void BM_TweenUpdateFloats(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count, 0.0f);
    TweenSystem tweens;
    for (int i = 0; i < count; ++i) {
        float* value = &values[i];
        // Loop forever so every iteration measures the same amount of work.
        tweens
            .To(
                {}, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                1.0 + 0.001 * i)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdateFloats)->Arg(1000)->Arg(10000);

// Same load, with every tween asking whether its target is still alive.
void BM_TweenUpdateFloatsWithTargets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count, 0.0f);
    bool alive = true;
    TweenSystem tweens;
    for (int i = 0; i < count; ++i) {
        float* value = &values[i];
        tweens
            .To(
                {value, [&alive] { return alive; }}, [value] { return *value; },
                [value](float v) { *value = v; }, 1.0f, 1.0 + 0.001 * i)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdateFloatsWithTargets)->Arg(1000);

// A sequence of 1,000 short steps: the timeline walk of a long sequence.
void BM_TweenUpdateLongSequence(benchmark::State& state) {
    float value = 0;
    TweenSystem tweens;
    engine::TweenHandle sequence = tweens.Sequence();
    for (int i = 0; i < 1000; ++i) {
        sequence.Append(tweens.To(
            {}, [&value] { return value; }, [&value](float v) { value = v; },
            static_cast<float>(i % 2), 0.05));
    }
    sequence.SetLoops(-1);
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_TweenUpdateLongSequence);

}  // namespace
