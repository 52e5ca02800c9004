/*
 * Gives each test a throwaway folder and a quiet engine set up to use it. The folder exists before
 * the engine is built, and the driver comes last because it works on the finished engine.
 */
#include "tests/support/test_engine.h"

#include <atomic>
#include <fstream>
#include <random>

namespace lumo::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The random number separates processes running at once; the counter separates folders made
    // within one process.
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("lumo-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error_code, a failed removal is reported here rather than thrown from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::filesystem::path BundledFontFile() {
    return std::filesystem::path(LUMO_SOURCE_DIR) / "assets" / "fonts" / "lumo_font.otf";
}

TestEngine::TestEngine(std::filesystem::path assets, std::uint64_t seed) {
    engine::EngineOptions o;
    o.assetsRoot = std::move(assets);
    o.fallbackFont = BundledFontFile();
    // temp is declared before engine, so the folder outlives the engine that is given this path.
    o.preferencesFile = temp / "prefs.json";
    o.seed = seed;
    o.echoLog = false;
    engine = std::make_unique<engine::Engine>(o);
    engine->GetLog().SetCapture(true);
    driver = std::make_unique<engine::Driver>(*engine);
}

}  // namespace lumo::test
