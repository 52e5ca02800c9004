#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

std::vector<std::uint8_t> ReadSound(const std::string& relative) {
    std::ifstream in(std::filesystem::path(LUMO_SOURCE_DIR) / "assets/external/sounds" / relative,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

// The game at its busiest for sound: the bundled story and fill music streamed (44.1 kHz files
// converted to the mixer's 48 kHz as they play) and eight decoded effects, all looping. False
// when a bundled sound did not load.
bool PlayBusySound(Mixer& mixer, std::vector<std::shared_ptr<const AudioClip>>& clips) {
    for (const char* music : {"music/story.ogg", "music/fill.ogg"}) {
        clips.push_back(StreamClip(music, ReadSound(music), kRate));
    }
    for (const char* effect :
         {"sfx/button_click.wav", "sfx/click_board.wav", "sfx/spread.wav", "sfx/win.wav",
          "sfx/push.wav", "sfx/move.wav", "sfx/page.wav", "sfx/bell.wav"}) {
        clips.push_back(DecodeClip(effect, ReadSound(effect), kRate));
    }
    for (const auto& clip : clips) {
        if (!clip) return false;
        mixer.Play(clip, 0.1f, true);
    }
    return true;
}

// One second of it mixed in sixty blocks, as a window's frames pump them to the device.
void BM_MixOneSecondTwoStreamedMusicEightEffects(benchmark::State& state) {
    Mixer mixer(kRate);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    if (!PlayBusySound(mixer, clips)) {
        state.SkipWithError("a bundled sound did not load");
        return;
    }
    std::vector<float> block(static_cast<std::size_t>(kRate / 60) * 2);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Mix(block.data(), kRate / 60);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixOneSecondTwoStreamedMusicEightEffects)->Unit(benchmark::kMicrosecond);

// The same second headless (sixty Advance steps): with no device the music is not decoded.
void BM_AdvanceOneSecondTwoStreamedMusicEightEffects(benchmark::State& state) {
    Mixer mixer(kRate);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    if (!PlayBusySound(mixer, clips)) {
        state.SkipWithError("a bundled sound did not load");
        return;
    }
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Advance(1.0 / 60.0);
        benchmark::DoNotOptimize(mixer.LastBlock().data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_AdvanceOneSecondTwoStreamedMusicEightEffects)->Unit(benchmark::kMicrosecond);

// Decoding and converting one second of a streamed clip, in the mixer's one-frame blocks; the
// stream starts again at the clip's end, so every second read is a fresh one.
void BM_StreamOneSecondOfMusic(benchmark::State& state) {
    const auto clip = StreamClip("story", ReadSound("music/story.ogg"), kRate);
    const auto stream = clip ? ClipStream::Open(*clip) : nullptr;
    if (!stream) {
        state.SkipWithError("the bundled story music did not load");
        return;
    }
    std::vector<float> block(static_cast<std::size_t>(kRate / 60) * 2);
    for (auto _ : state) {
        if (stream->Position() + kRate > clip->Frames()) stream->Restart();
        for (int frame = 0; frame < 60; ++frame) stream->Read(block.data(), kRate / 60);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_StreamOneSecondOfMusic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
