// The rhythm game played headless on the real scene: pressing Space at every due time hits
// every beat, pressing nothing misses them all, the on-screen button under touch input does what
// Space does, and the characters, the hint and the counters answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/ui/label.h"
#include "game/scene/rhythm_characters.h"
#include "tests/music/music_scene_fixture.h"

namespace lumo::test {
namespace {

// The fixture's first chart: 4 slots a second, beats in slots 1, 3, 4 and 5.
constexpr int kFirstChartBeats = 4;
constexpr int kFirstChartSlots = 8;

TEST_F(MusicSceneTest, SpaceAtEveryDueTimeHitsEveryBeat) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    const std::vector<float> due = DueTimes();
    ASSERT_EQ(due.size(), static_cast<std::size_t>(kFirstChartBeats));
    EXPECT_TRUE(run.Active("MusicGameUI/root/keyHint"));
    PressSpaceAt({due.front()});
    EXPECT_EQ(State()["hits"], 1);
    EXPECT_FALSE(run.Active("MusicGameUI/root/keyHint")) << "the hint goes with the first hit";
    EXPECT_EQ(Game().kavoAnimator->CurrentState(), "hop");
    EXPECT_EQ(Game().spKavo->CurrentAnimationName(), kKavoHit);
    PressSpaceAt({due.begin() + 1, due.end()});
    ASSERT_TRUE(WaitForChartEnd());
    EXPECT_EQ(State()["hits"], kFirstChartBeats);
    EXPECT_EQ(State()["misses"], 0);
    EXPECT_EQ(State()["combo"], kFirstChartBeats);
    EXPECT_EQ(State()["state"], "Bubble");
    // The last hit's beat of the arms over, Kavo is back in his looping idle.
    run.Seconds(0.5);
    EXPECT_EQ(Game().spKavo->CurrentAnimationName(), kKavoIdle);
    EXPECT_TRUE(Game().spKavo->GetCurrent()->Loop());
}

TEST_F(MusicSceneTest, PressingNothingMissesEveryBeatAtDuePlusPersistTime) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    const std::vector<float> due = DueTimes();
    // The first miss comes in the first frame at or after due + 0.125 s, not a frame earlier.
    const float missAt = due.front() + Game().persistTime;
    float before = Now();
    while (State()["misses"] == 0) {
        ASSERT_LT(Now(), missAt + 1) << "never missed";
        before = Now();
        run.Step();
    }
    EXPECT_GE(Now(), missAt);
    EXPECT_LT(before, missAt);
    EXPECT_EQ(State()["misses"], 1);
    EXPECT_EQ(Game().spKavo->CurrentAnimationName(), kKavoMiss);
    EXPECT_EQ(Game().spRell->CurrentAnimationName(), kRellMiss);
    ASSERT_TRUE(WaitForChartEnd());
    EXPECT_EQ(State()["misses"], kFirstChartBeats);
    EXPECT_EQ(State()["hits"], 0);
    EXPECT_EQ(State()["combo"], 0);
    EXPECT_TRUE(run.Active("MusicGameUI/root/keyHint")) << "no hit, so the hint stays";
    // After their miss animations both fall back to their looping idles.
    run.Seconds(1);
    for (const auto& [figure, idle] :
         {std::pair{Game().spKavo.Get(), kKavoIdle}, std::pair{Game().spRell.Get(), kRellIdle}}) {
        EXPECT_EQ(figure->CurrentAnimationName(), idle);
        EXPECT_TRUE(figure->GetCurrent()->Loop());
    }
}

TEST_F(MusicSceneTest, HoldingSpaceDownIsOnePress) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    const std::vector<float> due = DueTimes();
    StepUntilDue(due.front());
    run.D().KeyDown(engine::Key::Space);
    // Held through the next beats: only the first is hit, the rest pass by and are missed.
    ASSERT_TRUE(WaitForChartEnd());
    run.D().KeyUp(engine::Key::Space);
    EXPECT_EQ(State()["hits"], 1);
    EXPECT_EQ(State()["misses"], kFirstChartBeats - 1);
}

TEST_F(MusicSceneTest, EveryHitWithAFullChanceSpawnsANoteAndAHeartAndRellCheers) {
    StartRhythm();
    Game().chance_to_heart = 100;
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    PressSpaceAt({DueTimes().front()});
    EXPECT_EQ(Game().spRell->CurrentAnimationName(), kRellCheer);
    EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/noteSpawnPoint")->ChildCount(), 1u);
    EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/heartSpawnPoint")->ChildCount(), 1u);
    // The effects are gone after their one second.
    run.Seconds(1.05);
    EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/noteSpawnPoint")->ChildCount(), 0u);
    EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/heartSpawnPoint")->ChildCount(), 0u);
}

TEST_F(MusicSceneTest, WithNoChanceNoHeartIsEverSpawned) {
    StartRhythm();
    Game().chance_to_heart = 0;
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    for (float d : DueTimes()) {
        PressSpaceAt({d});
        EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/heartSpawnPoint")->ChildCount(), 0u);
    }
    EXPECT_EQ(State()["hits"], kFirstChartBeats);
    EXPECT_EQ(Game().spRell->CurrentAnimationName(), kRellIdle);
}

TEST_F(MusicSceneTest, BeatCounterCountsSlotsAndNeverShowsMoreThanItsMaximum) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    MusicGameUI* ui = MusicGameUI::I();
    std::vector<std::string> shown;
    while (!Game().musicBeatFinished) {
        run.Step();
        shown.push_back(ui->m_lblBeats->Text());
    }
    // Every slot lies within aheadTime of the start, so the first frame reaches them all.
    EXPECT_EQ(shown.front(), "8/8");
    for (const std::string& text : shown) EXPECT_EQ(text, "8/8");
    EXPECT_EQ(kFirstChartSlots, 8);
}

TEST_F(MusicSceneTest, TheFirstFrameOfAChartCreatesEveryBeatWithinAheadTime) {
    const std::string chart = "8\n" + std::string(40, '1');
    StartRhythm(&chart);
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Step();
    EXPECT_EQ(State()["index"], 17);
    ASSERT_EQ(State()["beats"].size(), 17u);
    EXPECT_EQ(MusicGameUI::I()->m_lblBeats->Text(), "18/40");
    // After the next frame the earliest stands close to the final point, the latest near the
    // create point.
    run.Step();
    const float finalX = Game().beatFinalPoint->Position().x;
    const float createX = Game().beatCreatePoint->Position().x;
    ASSERT_EQ(Game().beats.size(), 17u);
    const float first = Game().beats.front()->GetObject().Position().x;
    const float last = Game().beats.back()->GetObject().Position().x;
    EXPECT_LT(first - finalX, 0.05f * (createX - finalX));
    EXPECT_GT(last - finalX, 0.95f * (createX - finalX));
}

TEST_F(MusicSceneTest, DumpHoldsTheLiveBeatsWithTheirDueTimes) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Step();
    const nlohmann::json state = State();
    EXPECT_EQ(state["state"], "Music0");
    EXPECT_EQ(state["index"], kFirstChartSlots);
    EXPECT_EQ(state["musicBeatFinished"], false);
    const std::vector<float> due = DueTimes();
    ASSERT_EQ(state["beats"].size(), due.size());
    for (std::size_t k = 0; k < due.size(); ++k) EXPECT_FLOAT_EQ(state["beats"][k], due[k]);
}

TEST_F(MusicSceneTest, ASecondMissDuringTheMissAnimationStartsItAgain) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    // Slots 1 and 3 are half a second apart; the miss animation lasts longer.
    ASSERT_TRUE(run.StepUntil([&] { return State()["misses"] == 1; }, 3));
    std::shared_ptr<engine::TrackEntry> first = Game().spKavo->GetCurrent();
    ASSERT_EQ(first->Animation(), kKavoMiss);
    ASSERT_TRUE(run.StepUntil([&] { return State()["misses"] == 2; }, 3));
    std::shared_ptr<engine::TrackEntry> second = Game().spKavo->GetCurrent();
    EXPECT_NE(second, first) << "forced: a new entry from the start";
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_LT(second->TrackTime(), 0.02);
    // Only the last entry's completion brings the idle back.
    ASSERT_TRUE(WaitForChartEnd());
    run.Seconds(1);
    EXPECT_EQ(Game().spKavo->CurrentAnimationName(), kKavoIdle);
}

TEST_F(MusicSceneTest, AComboChangeRestartsThePunchFromRestSize) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    ASSERT_TRUE(WaitForChartEnd());  // no more misses to punch the label meanwhile
    run.Seconds(0.6);
    MusicGameUI* ui = MusicGameUI::I();
    engine::Object& label = ui->m_lblCombo->GetObject();
    ui->SetCombo(1);
    run.Step(5);
    ASSERT_NE(label.LocalScale().x, 1.0f) << "punching";
    ui->SetCombo(2);
    EXPECT_EQ(label.LocalScale().x, 1.0f);
    EXPECT_EQ(ui->m_lblCombo->Text(), "2");
    run.Seconds(0.55);
    EXPECT_FLOAT_EQ(label.LocalScale().x, 1.0f) << "settled after half a second";
}

struct MusicTouchTest : MusicSceneTest {
    MusicTouchTest() : MusicSceneTest({.mobileInput = true}) {}
};

TEST_F(MusicTouchTest, TheOnScreenButtonHitsEveryBeatAndItsHintShows) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Step();
    EXPECT_TRUE(run.Active("MusicGameUI/root/m_goHint"));
    EXPECT_TRUE(run.Active(kPressButton));
    TapButtonAt(DueTimes());
    ASSERT_TRUE(WaitForChartEnd());
    EXPECT_EQ(State()["hits"], kFirstChartBeats);
    EXPECT_EQ(State()["misses"], 0);
}

TEST_F(MusicSceneTest, WithoutTouchInputTheHintAndTheButtonStayHidden) {
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Step();
    EXPECT_FALSE(run.Active("MusicGameUI/root/m_goHint"));
    EXPECT_FALSE(run.Active(kPressButton));
}

}  // namespace
}  // namespace lumo::test
