// The rhythm mode as a whole and what can go wrong in it: the story from the mode's start
// dialogue through both charts and the interlude to the ending and back to the menu; charts that
// cannot be played; the app going away mid-chart; a stalled frame; the debug key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/platform/platform.h"
#include "game/director/ge.h"
#include "game/menu/game_finish_ui.h"
#include "game/menu/menu_ui.h"
#include "tests/music/music_scene_fixture.h"

namespace lumo::test {
namespace {

TEST_F(MusicSceneTest, WholeModeFromItsStartDialogueToTheEndingAndBackToTheMenu) {
    // From the menu's chapter button (every chapter counts as reached in cheat mode).
    run.Restart({.cheat = true});
    ASSERT_TRUE(EnterFromTheMenuToTheFirstChart());
    EXPECT_TRUE(MusicGameUI::I()->IsShown());
    PressSpaceAt(DueTimes());
    ASSERT_TRUE(WaitForChartEnd());
    EXPECT_EQ(State()["hits"], 4);

    // The interlude: half a second, then its dialogue with its music.
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 5));
    EXPECT_EQ(State()["state"], "Bubble");
    ASSERT_TRUE(run.FinishDialogue());

    ASSERT_TRUE(WaitForChart(MusicGame::State::Music1));
    EXPECT_EQ(State()["combo"], 0) << "every chart starts its combo anew";
    const std::vector<float> due = DueTimes();
    EXPECT_EQ(due.size(), 3u);
    PressSpaceAt(due);
    ASSERT_TRUE(WaitForChartEnd());
    EXPECT_EQ(State()["hits"], 3);
    EXPECT_EQ(State()["misses"], 0);

    // The director's end dialogue, then the ending, which reloads into the menu.
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 5));
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return GameFinishUI::I() && GameFinishUI::I()->IsShown(); }, 5));
    EXPECT_FALSE(run.Active("MusicGameRoot"));
    EXPECT_EQ(run.StateOf("GE")["gameState"], "GameFinish");
    ASSERT_TRUE(run.StepUntil([] { return MenuUI::I() && MenuUI::I()->IsShown(); }, 20));
    EXPECT_EQ(run.StateOf(kMusicGame)["state"], "Start") << "the reloaded scene starts afresh";
}

TEST_F(MusicSceneTest, EscapeDoesNothingMidChartInTheRhythmMode) {
    run.Restart({.cheat = true});
    ASSERT_TRUE(EnterFromTheMenuToTheFirstChart());
    run.Step(10);
    const float clock = Now();
    run.D().PressKey(engine::Key::Escape);
    EXPECT_FALSE(run.Active("SettingUI"));
    EXPECT_EQ(run.E().GetTime().timeScale, 1.0f);
    EXPECT_GT(Now(), clock) << "the chart's clock goes on";
}

TEST_F(MusicSceneTest, AnUnknownInterludeDialogueWaitsOneFrameAndTheSecondChartFollows) {
    StartRhythm();
    Game().dialogueName = "no_such_dialogue";
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    ASSERT_TRUE(WaitForChartEnd());
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music1));
    EXPECT_FALSE(GameRun::DialogueShown());
}

TEST_F(MusicSceneTest, AChartThatCannotBePlayedEndsItsPhaseOnTheNextFrameWithOneLogLine) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"missing", ""},
        {"not a whole number", "four\n0101"},
        {"zero slots a second", "0\n0101"},
        {"negative", "-2\n0101"},
        {"no slots", "4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.Restart();
        StartRhythm(&c.text);
        ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
        run.Step();
        EXPECT_TRUE(Game().musicBeatFinished) << "over in the first frame step";
        EXPECT_EQ(State()["state"], "Bubble");
        const bool readable = std::string(c.name) == "no slots";
        EXPECT_EQ(run.CountLog("rhythm chart music_game.class_1 has no beats"), readable ? 0 : 1);
    }
}

TEST_F(MusicSceneTest, AwayFromTheAppTheChartAndItsMusicWaitAndNoBeatIsMissed) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    const std::vector<float> due = DueTimes();
    run.Step(3);
    engine::AudioSource* music = GE::I()->musicSource.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->IsPlaying());

    engine::platform::InputEvent away;
    away.type = engine::platform::InputEvent::Type::WillEnterBackground;
    run.E().PushEvent(away);
    run.Step();
    const float clock = Now();
    const nlohmann::json before = State();
    run.Step(600);  // ten seconds away, far longer than the chart
    EXPECT_EQ(Now(), clock);
    EXPECT_EQ(State(), before) << "no beat moved, was missed or was added";

    engine::platform::InputEvent back;
    back.type = engine::platform::InputEvent::Type::EnteredForeground;
    run.E().PushEvent(back);
    PressSpaceAt(due);
    ASSERT_TRUE(WaitForChartEnd());
    EXPECT_EQ(State()["hits"], 4);
    EXPECT_EQ(State()["misses"], 0);
}

TEST_F(MusicSceneTest, AStalledFrameMissesOnlyTheBeatsItsClampedStepPasses) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    const std::vector<float> due = DueTimes();  // 0.375, 0.875, 1.125 and 1.375 s in
    StepUntilDue(due[0] - 0.1f);
    run.Step();
    ASSERT_EQ(State()["misses"], 0);
    // A three-second stall counts for 0.25 s: only the first beat is now past its window.
    run.E().Frame(3.0);
    EXPECT_EQ(State()["misses"], 1);
    EXPECT_EQ(State()["beats"].size(), 3u);
    // The music is where the chart's clock is.
    engine::AudioSource* music = GE::I()->musicSource.Get();
    ASSERT_TRUE(music && music->IsPlaying());
    PressSpaceAt({due.begin() + 1, due.end()});
    ASSERT_TRUE(WaitForChartEnd());
    EXPECT_EQ(State()["hits"], 3);
}

TEST_F(MusicSceneTest, F1DoesNothingWithoutCheatMode) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Step();
    run.D().PressKey(engine::Key::F1);
    EXPECT_FALSE(Game().musicBeatFinished);
    EXPECT_EQ(State()["state"], "Music0");
}

struct MusicCheatTest : MusicSceneTest {
    MusicCheatTest() : MusicSceneTest({.cheat = true}) {}
};

TEST_F(MusicCheatTest, F1EndsTheChartAtOnceAndItsBeatsFadeOut) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Step();
    ASSERT_EQ(State()["beats"].size(), 4u);
    run.D().PressKey(engine::Key::F1);
    EXPECT_TRUE(Game().musicBeatFinished);
    EXPECT_EQ(State()["state"], "Bubble");
    EXPECT_TRUE(State()["beats"].empty());
    EXPECT_EQ(State()["misses"], 0) << "cleared beats are not missed";
    // They fade where they stood and are gone after half a second.
    run.Seconds(0.55);
    EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/beat_1"), nullptr);
}

}  // namespace
}  // namespace lumo::test
