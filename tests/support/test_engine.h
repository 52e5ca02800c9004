#pragma once
// A headless engine for unit tests, with its own preferences file and a quiet log.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/driver/driver.h"
#include "engine/engine.h"

namespace lumo::test {

// A fresh folder under the system's temp folder, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void Write(const std::string& relative, const std::string& content) const;

  private:
    std::filesystem::path path_;
};

// The game's bundled font cut in the source tree: every test engine draws with it, so tests need
// no system font and see the glyphs the game ships.
std::filesystem::path BundledFontFile();

struct TestEngine {
    explicit TestEngine(std::filesystem::path assets = LUMO_TEST_FIXTURES, std::uint64_t seed = 1);
    TempDir temp;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Driver> driver;
    engine::Scene& scene() { return engine->GetScene(); }
    void Step(int frames = 1) { driver->Frames(frames); }
};

}  // namespace lumo::test
