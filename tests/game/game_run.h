#pragma once
// One run of the game on the small fixture content, headless, through the real game scene. A
// "restart" ends the process's stores as a new process would start without them, and keeps
// only the preferences file.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "game/scene/scene_options.h"
#include "tests/support/test_engine.h"

namespace lumo::test {

class GameRun {
  public:
    // Runs on the small game fixture, or on another content folder.
    explicit GameRun(SceneOptions options = {}, std::filesystem::path assets = {});
    ~GameRun();

    engine::Engine& E() { return *engine_; }
    engine::Driver& D() { return *driver_; }
    engine::Scene& S() { return engine_->GetScene(); }

    // Steps until the start-up loading has run, the first mode has begun and the loading
    // overlay has gone.
    void Boot();
    // Quits (running the quit hooks), forgets every store and starts the game again.
    void Restart(SceneOptions options);
    void Restart() { Restart(options_); }
    void Quit();

    engine::Object* Find(std::string_view path) { return S().Find(path); }
    bool Active(std::string_view path);
    // Clicks the object at `path`; fails the test when there is nothing to click.
    void Click(std::string_view path);
    // Steps up to `seconds` until `done` holds; returns whether it did.
    template <class F>
    bool StepUntil(F done, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) driver_->Step();
        return done();
    }
    // Lines the log captured since the last call that contain `part`.
    int CountLog(std::string_view part) const;
    void ClearLog() { engine_->GetLog().ClearCaptured(); }
    std::filesystem::path PrefsFile() const { return temp_ / "prefs.json"; }

  private:
    void Start();
    TempDir temp_;
    SceneOptions options_;
    std::filesystem::path assets_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Driver> driver_;
};

}  // namespace lumo::test
