// What the start-up pays for the catalogue pictures (the bundled backgrounds, figures and
// avatars): the check each file gets when it is read, against the full decode it got before
// pictures were kept as their files' bytes until first drawn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/media/image.h"

namespace engine {
namespace {

std::vector<std::vector<std::uint8_t>> CataloguePictureFiles() {
    namespace fs = std::filesystem;
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* folder : {"bg", "figure", "avatar"})
        for (const auto& entry : fs::directory_iterator(fs::path(LUMO_SOURCE_DIR) /
                                                        "assets/external/images" / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
    return files;
}

void BM_CheckCataloguePictures(benchmark::State& state) {
    const auto files = CataloguePictureFiles();
    for (auto _ : state)
        for (const auto& file : files) benchmark::DoNotOptimize(CheckImageFile(file));
    state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(BM_CheckCataloguePictures)->Unit(benchmark::kMillisecond);

void BM_DecodeCataloguePictures(benchmark::State& state) {
    const auto files = CataloguePictureFiles();
    for (auto _ : state)
        for (const auto& file : files) benchmark::DoNotOptimize(DecodeImage(file));
    state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodeCataloguePictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
