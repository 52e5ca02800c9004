#pragma once
// The one way tests run the whole game: the real game scene, headless, on a fixture folder.
//
//   GameRun run({}, GameFixture("fill/two_levels"));  // or GameRun run; for tests/fixtures/game
//   run.Boot();                                        // loading done, first mode up
//   run.Click("MenuUI/root/m_btnStart");               // input by scene path (or run.D().…)
//   run.FinishDialogue();                              // clicks through the open dialogue
//   ASSERT_TRUE(run.StepUntil([&] { return run.Active("FillGameRoot"); }));
//   EXPECT_EQ(run.StateOf("GE")["gameState"], "FillGame");
//   EXPECT_EQ(run.CountLog("skipped"), 0);
//
// Options pick the first mode, cheat mode and touch input. The game's stores are static: a
// GameRun empties them when it starts and when it ends (ResetGameStores), so tests never see
// each other's content. Restart() quits (running the quit hooks) and starts a new "process" that
// keeps only the preferences file. A gtest fixture for a family of tests holds a GameRun and adds
// its own vocabulary (see tests/fill/fill_scene_fixture.h, tests/dialogue_ui/story_fixture.h).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "game/scene/scene_options.h"
#include "tests/support/game_stores.h"
#include "tests/support/log_lines.h"
#include "tests/support/test_engine.h"

namespace lumo::test {

// A content folder under tests/fixtures, such as "game" or "fill/two_levels".
std::filesystem::path GameFixture(const std::string& name);

class GameRun {
  public:
    // Runs on the small game fixture (tests/fixtures/game), or on another content folder; the
    // preferences live in a temporary folder unless `prefs` names another file.
    explicit GameRun(SceneOptions options = {}, std::filesystem::path assets = {},
                     std::filesystem::path prefs = {});
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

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

    void Step(int frames = 1) { driver_->Frames(frames); }
    void Seconds(double seconds) { driver_->WaitSeconds(seconds); }
    // Steps up to `seconds` of simulated time until `done` holds (checked before each frame);
    // returns whether it did.
    template <class F>
    bool StepUntil(F done, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) driver_->Step();
        return done();
    }

    engine::Object* Find(std::string_view path) { return S().Find(path); }
    bool Active(std::string_view path);
    // Clicks the object at `path`; fails the test when there is nothing to click.
    void Click(std::string_view path);
    // The scene dump's entry for the object at `path` (null when there is none), and its "state".
    nlohmann::json EntryOf(std::string_view path);
    nlohmann::json StateOf(std::string_view path) { return EntryOf(path)["state"]; }

    // Whether the dialogue window is up.
    static bool DialogueShown();
    // Clicks through the open dialogue until it ends, and not a frame longer: the next one may
    // open within the same frame (a routine waiting on this one starts it), and that one is left
    // for the caller to see. False when it never ended.
    bool FinishDialogue();

    // Captured log lines (since the last ClearLog) that contain `part`.
    int CountLog(std::string_view part) const { return CountLogLines(engine_->GetLog(), part); }
    bool LogHas(std::string_view part) const { return CountLog(part) > 0; }
    void ClearLog() { engine_->GetLog().ClearCaptured(); }

    const std::filesystem::path& PrefsFile() const { return prefsFile_; }

  private:
    void Start();
    void Stop();
    TempDir temp_;
    SceneOptions options_;
    std::filesystem::path assets_;
    std::filesystem::path prefsFile_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Driver> driver_;
};

}  // namespace lumo::test
