/*
 * Builds an engine, a driver and the game scene, and lets a test step and click through them. The
 * constructor and a restart share the same start path, and the destructor and a restart the same
 * stop path, so the static stores are empty whenever a scene is loaded. Boot has to come before
 * input that should reach the game.
 */
#include "tests/support/game_run.h"

#include <gtest/gtest.h>

#include "game/config/res_utils.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/scene/game_scene.h"

namespace lumo::test {

std::filesystem::path GameFixture(const std::string& name) {
    return std::filesystem::path(LUMO_TEST_FIXTURES) / name;
}

// The temporary folder is declared before prefsFile_, so it exists when the default path is built
// from it.
GameRun::GameRun(SceneOptions options, std::filesystem::path assets, std::filesystem::path prefs)
    : options_(options),
      assets_(assets.empty() ? GameFixture("game") : std::move(assets)),
      prefsFile_(prefs.empty() ? temp_ / "prefs.json" : std::move(prefs)) {
    ResetGameStores();
    Start();
}

GameRun::~GameRun() {
    Stop();
}

void GameRun::Start() {
    engine::EngineOptions o;
    o.assetsRoot = assets_;
    o.fallbackFont = BundledFontFile();
    o.preferencesFile = PrefsFile();
    o.echoLog = false;
    engine_ = std::make_unique<engine::Engine>(o);
    engine_->GetLog().SetCapture(true);
    driver_ = std::make_unique<engine::Driver>(*engine_);
    engine_->LoadScene(GameSceneFactory(options_));
}

// The driver was built on the engine, so it is destroyed first.
void GameRun::Stop() {
    driver_.reset();
    engine_.reset();
    ResetGameStores();
}

void GameRun::Boot() {
    // A failed assertion here only returns from Boot; the calling test carries on.
    ASSERT_TRUE(StepUntil([] { return ResUtils::loaded; })) << "the loading never finished";
    driver_->Step();
    // Clicks reach the game once the loading overlay has gone.
    ASSERT_TRUE(StepUntil([this] { return !Active("LoadingCanvas"); }, 2)) << "overlay stuck";
}

void GameRun::Quit() {
    engine_->RunQuitHooks();
}

void GameRun::Restart(SceneOptions options) {
    // The hooks need the engine, which Stop destroys.
    Quit();
    Stop();
    options_ = options;
    Start();
}

bool GameRun::Active(std::string_view path) {
    engine::Object* object = Find(path);
    return object && object->ActiveInHierarchy();
}

void GameRun::Click(std::string_view path) {
    EXPECT_TRUE(driver_->Click(path)) << "nothing to click at " << path;
}

nlohmann::json GameRun::EntryOf(std::string_view path) {
    return engine_->DumpEntry(path);
}

bool GameRun::DialogueShown() {
    return DialogueUI::I() && DialogueUI::I()->IsShown();
}

bool GameRun::FinishDialogue() {
    if (!DialogueShown()) return true;
    // Keeping this dialogue's own handle lets the loop end when it is done, even if another has
    // already opened and the window is still shown.
    YieldHandle current = DialogueUI::I()->m_yieldOperationHandle;
    auto over = [&] { return !DialogueShown() || !current || current->IsDone(); };
    // Bounded by the longest bundled scene: two clicks a line (finish typing, then go on).
    for (int i = 0; i < 400 && !over(); ++i) {
        // At most 18 frames follow each click, so 400 clicks give up after 7200 frames.
        driver_->Click(std::string_view("DialogueUI/root/m_btnScreen"));
        for (int f = 0; f < 18 && !over(); ++f) driver_->Step();
    }
    return over();
}

}  // namespace lumo::test
