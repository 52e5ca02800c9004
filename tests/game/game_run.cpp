/*
 * Holds one engine with its driver and rebuilds the pair over a single preferences file, so that
 * what was saved outlives a restart. ResUtils and the history keep static state that would outlive
 * an engine, so both are cleared before each Start and again on destruction. Construction just
 * loads the scene; the caller runs Boot to step it to where it takes clicks.
 */
#include "tests/game/game_run.h"

#include <gtest/gtest.h>

#include "game/config/res_utils.h"
#include "game/dialogue/history_ui.h"
#include "game/director/ge.h"
#include "game/scene/game_scene.h"

namespace lumo::test {

GameRun::GameRun(SceneOptions options, std::filesystem::path assets)
    : options_(options), assets_(std::move(assets)) {
    ResUtils::ResetStores();
    HistoryUI::historyItems.clear();
    Start();
}

GameRun::~GameRun() {
    // The driver was built on a reference to the engine, so it goes first.
    driver_.reset();
    engine_.reset();
    ResUtils::ResetStores();
    HistoryUI::historyItems.clear();
}

void GameRun::Start() {
    engine::EngineOptions o;
    o.assetsRoot = assets_.empty() ? std::filesystem::path(LUMO_TEST_FIXTURES) / "game" : assets_;
    o.preferencesFile = PrefsFile();
    o.echoLog = false;
    engine_ = std::make_unique<engine::Engine>(o);
    engine_->GetLog().SetCapture(true);
    driver_ = std::make_unique<engine::Driver>(*engine_);
    // The loader captures a copy, so a scene built again later does not read options_.
    SceneOptions scene = options_;
    engine_->LoadScene([scene](engine::Scene& s) { BuildGameScene(s, scene); });
}

void GameRun::Boot() {
    ASSERT_TRUE(StepUntil([] { return ResUtils::loaded; })) << "the loading never finished";
    driver_->Step();
    // Clicks reach the game once the loading overlay has gone.
    ASSERT_TRUE(StepUntil([this] { return !Active("LoadingCanvas"); }, 2)) << "overlay stuck";
}

void GameRun::Quit() {
    engine_->RunQuitHooks();
}

void GameRun::Restart(SceneOptions options) {
    // The quit hooks run on the engine, so they come before it is reset.
    Quit();
    driver_.reset();
    engine_.reset();
    ResUtils::ResetStores();
    HistoryUI::historyItems.clear();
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

int GameRun::CountLog(std::string_view part) const {
    int n = 0;
    for (const std::string& line : engine_->GetLog().Captured())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace lumo::test
