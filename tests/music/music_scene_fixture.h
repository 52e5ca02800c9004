#pragma once
// The rhythm game's tests on the real game scene (the shared ModeSceneTest), booted from the
// small fixture content of tests/fixtures/music, with the words these tests speak: start the
// rhythm game (straight away, or the story's way from the menu), wait for a chart, press at the
// beats' due times, read the game's dumped state.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/key.h"
#include "game/menu/tutorial_ui.h"
#include "game/music/beat_rules.h"
#include "game/music/music_game.h"
#include "game/music/music_game_ui.h"
#include "tests/support/mode_scene_test.h"

namespace lumo::test {

inline const char* kMusicGame = "MusicGameRoot/MusicGame";
inline const char* kPressButton = "MusicGameUI/root/m_btnMobileClick";

struct MusicSceneTest : ModeSceneTest {
    explicit MusicSceneTest(SceneOptions options = {},
                            std::filesystem::path assets = GameFixture("music"))
        : ModeSceneTest(options, std::move(assets)) {}

    MusicGame& Game() { return *MusicGame::I(); }
    nlohmann::json State() { return run.StateOf(kMusicGame); }
    float Now() { return static_cast<float>(run.E().GetTime().time); }

    // Boots to the menu, then starts the rhythm game straight away, as the director's start does
    // once its dialogue and tutorial are over. `firstChart` replaces the first chart's text.
    void StartRhythm(const std::string* firstChart = nullptr) {
        MusicGame* game = EnterMode<MusicGame>("MusicGameRoot");
        ASSERT_NE(game, nullptr);
        if (firstChart) game->class1Text = *firstChart;
        game->StartGame();
    }

    // The story's way into the rhythm game: boots to the menu and takes the chapter button
    // (there in cheat mode, where every chapter counts as reached), the mode's start dialogue
    // and its tutorial page, then steps until the first chart is being played.
    ::testing::AssertionResult EnterFromTheMenuToTheFirstChart() {
        run.Boot();
        run.Click("MenuUI/root/cheat/m_btnMusicGame");
        if (!run.StepUntil([] { return GameRun::DialogueShown(); }, 5))
            return ::testing::AssertionFailure() << "no start dialogue";
        if (!run.FinishDialogue())
            return ::testing::AssertionFailure() << "the dialogue never ended";
        if (!run.StepUntil([] { return TutorialUI::I() && TutorialUI::I()->IsShown(); }, 5))
            return ::testing::AssertionFailure() << "no tutorial page";
        run.Click("TutorialUI/root/bg/m_btnClose");
        if (!WaitForChart(MusicGame::State::Music0))
            return ::testing::AssertionFailure() << "the first chart never began";
        return ::testing::AssertionSuccess();
    }

    // Steps until the chart of `state` is being played (its first frame step not yet run).
    bool WaitForChart(MusicGame::State state) {
        return run.StepUntil(
            [&] { return Game().state == state && !Game().musicBeatFinished && Game().data; }, 30);
    }
    bool WaitForChartEnd() {
        return run.StepUntil([&] { return Game().musicBeatFinished; }, 30);
    }

    // The due times of every beat of the chart being played.
    std::vector<float> DueTimes() {
        std::vector<float> due;
        const MusicGameData& data = *Game().data;
        for (int k = 0; k < data.SlotCount(); ++k)
            if (data.beats[static_cast<std::size_t>(k)])
                due.push_back(music::DueTime(data, Game().startTimestamp, k));
        return due;
    }

    // Steps on until the frame that comes `framesAhead` frames before the first one at or after
    // `due` is next.
    void StepUntilDue(float due, int framesAhead = 0) {
        const double step = engine::Engine::kHeadlessStep;
        while (run.E().GetTime().time + step * (framesAhead + 1) < due - 1e-4) run.Step();
    }

    // Space goes down in the first frame at or after each due time.
    void PressSpaceAt(const std::vector<float>& due) {
        for (float d : due) {
            StepUntilDue(d);
            run.D().KeyDown(engine::Key::Space);
            run.D().KeyUp(engine::Key::Space);
        }
    }
    // The on-screen button is tapped so that its click lands in that frame (a tap is a touch
    // down in one frame and up, which clicks, in the next).
    void TapButtonAt(const std::vector<float>& due) {
        for (float d : due) {
            StepUntilDue(d, 1);
            ASSERT_TRUE(run.D().Tap(std::string_view(kPressButton)));
        }
    }
};

}  // namespace lumo::test
