#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

// One second of sound with 16 voices playing, mixed the way the headless loop does it: sixty
// Advance calls of one frame each. Looping clips of different lengths keep all voices alive and
// make their wrap points fall at different places.
void BM_MixOneSecondSixteenVoices(benchmark::State& state) {
    Mixer mixer(kRate);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int v = 0; v < 16; ++v) {
        std::vector<float> samples((kRate / 2 + v * 997) * 2);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = ((i * 31 + v) % 200) / 400.0f;
        clips.push_back(std::make_shared<const AudioClip>("voice", kRate, std::move(samples)));
        mixer.Play(clips.back(), 0.05f, true);
    }
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Advance(1.0 / 60.0);
        benchmark::DoNotOptimize(mixer.LastBlock().data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);  // frames per second of wall time
}
BENCHMARK(BM_MixOneSecondSixteenVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
