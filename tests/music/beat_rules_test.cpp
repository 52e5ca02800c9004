// The rhythm game's timing at exact frame times: frames come every 1/60 s as the headless
// game runs them, and every time is the single-precision value the game computes.

#include "game/music/beat_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/music/music_game_data.h"

namespace lumo::music {
namespace {

constexpr double kFrame = 1.0 / 60.0;

float FrameTime(int frame) {
    return static_cast<float>(frame * kFrame);
}

MusicGameData Chart(const std::string& text) {
    MusicGameData data;
    data.ParseFromData(text);
    return data;
}

TEST(BeatRulesTest, DueTimeIsTheMiddleOfTheSlotAddedInTheGamesOrder) {
    MusicGameData data = Chart("8\n" + std::string(40, '1'));
    const float start = FrameTime(397);
    for (int slot : {0, 1, 7, 39}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(DueTime(data, start, slot),
                  data.halfBeatItval + (start + data.beatItval * static_cast<float>(slot)));
    }
    EXPECT_NEAR(DueTime(data, start, 7), start + 0.9375f, 1e-5f);
}

TEST(BeatRulesTest, FirstFrameReachesEverySlotWithinAheadTime) {
    // frame 8, first step a sixtieth of a second after the start: (1/60 + 2) * 8 = 16.13.
    MusicGameData data = Chart("8\n" + std::string(40, '1'));
    const float start = FrameTime(120);
    const float now = FrameTime(121);
    EXPECT_EQ(ReachSlots(data, 0, now, start, kDefaultAheadTime), 17);
    // Slot 17 follows once (t + 2) * 8 > 17, at t > 0.125 s: in the frame at 0.133 s.
    EXPECT_EQ(ReachSlots(data, 17, FrameTime(127), start, kDefaultAheadTime), 17);
    EXPECT_EQ(ReachSlots(data, 17, FrameTime(128), start, kDefaultAheadTime), 18);
    // The earliest beat then stands close to the final point, the latest near the create point.
    EXPECT_LT(TravelFraction(DueTime(data, start, 0), now, kDefaultAheadTime), 0.03f);
    EXPECT_GT(TravelFraction(DueTime(data, start, 16), now, kDefaultAheadTime), 0.99f);
}

TEST(BeatRulesTest, ReachingStopsAtTheLastSlot) {
    MusicGameData data = Chart("8\n101");
    EXPECT_EQ(ReachSlots(data, 0, 100.0f, 0.0f, kDefaultAheadTime), 3);
    EXPECT_EQ(ReachSlots(data, 3, 100.0f, 0.0f, kDefaultAheadTime), 3);
}

TEST(BeatRulesTest, AnUnpressedBeatIsMissedAtDuePlusPersistTime) {
    // Chart started at frame 60 (1 s), frame 4: slot 0 is due at 1.125 s, so the miss comes in
    // the frame at 1.25 s (frame 75) and not in the one before.
    MusicGameData data = Chart("4\n1");
    const float start = FrameTime(60);
    const float due = DueTime(data, start, 0);
    ASSERT_EQ(due, 1.125f);
    int missFrame = -1;
    for (int f = 61; f < 200 && missFrame < 0; ++f)
        if (JudgeBeat(due, true, FrameTime(f), kDefaultPersistTime, false) == Verdict::Miss)
            missFrame = f;
    EXPECT_EQ(missFrame, 75);
    // A press in the frame of the miss does not save it: the miss test comes first.
    EXPECT_EQ(JudgeBeat(due, true, FrameTime(75), kDefaultPersistTime, true), Verdict::Miss);
    EXPECT_EQ(JudgeBeat(due, true, FrameTime(74), kDefaultPersistTime, true), Verdict::Hit);
}

TEST(BeatRulesTest, APressStaysActiveForThreeFramesAndDoesNotRepeat) {
    PressWindow press;
    std::vector<bool> active;
    active.push_back(press.Step(true, kDefaultPressPersistTime, static_cast<float>(kFrame)));
    for (int f = 0; f < 5; ++f)
        active.push_back(press.Step(false, kDefaultPressPersistTime, static_cast<float>(kFrame)));
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(press.timer, 0.0f);  // counted down, never below 0
}

TEST(BeatRulesTest, OnePressHitsEveryBeatThatIsInTheBoxWhileItLasts) {
    // Three beats enter the box in the press frame, two frames later and three frames later.
    // Only the last one comes after the 0.05 s of the press.
    const float due = 10;
    PressWindow press;
    std::vector<Judgement> judged;
    std::vector<Verdict> verdicts(3, Verdict::Move);
    const int entersBox[3] = {0, 2, 3};
    for (int f = 0; f < 4; ++f) {
        const float now = due - 0.06f + FrameTime(f);
        const bool active =
            press.Step(f == 0, kDefaultPressPersistTime, static_cast<float>(kFrame));
        std::vector<LiveBeat> beats;
        for (int b = 0; b < 3; ++b) beats.push_back({due, f >= entersBox[b]});
        JudgeFrame(beats, now, kDefaultPersistTime, active, judged);
        for (const Judgement& j : judged)
            if (verdicts[j.beat] == Verdict::Move) verdicts[j.beat] = j.verdict;
    }
    EXPECT_EQ(verdicts, (std::vector<Verdict>{Verdict::Hit, Verdict::Hit, Verdict::Move}));
}

TEST(BeatRulesTest, FrameJudgesTheNewestBeatFirstSoAHitBeforeAnOlderMissEndsTheCombo) {
    // The older beat was due 0.2 s ago; the newer one is in the box as the key goes down.
    const float now = 20;
    const std::vector<LiveBeat> beats{{now - 0.2f, true}, {now + 0.02f, true}};
    std::vector<Judgement> judged;
    JudgeFrame(beats, now, kDefaultPersistTime, true, judged);
    ASSERT_EQ(judged.size(), 2u);
    EXPECT_EQ(judged[0].beat, 1u);
    EXPECT_EQ(judged[0].verdict, Verdict::Hit);
    EXPECT_EQ(judged[1].beat, 0u);
    EXPECT_EQ(judged[1].verdict, Verdict::Miss);
    int combo = 5;
    for (const Judgement& j : judged) combo = NextCombo(combo, j.verdict);
    EXPECT_EQ(combo, 0);
    // Judged the other way round, the same frame would have left a combo of 1.
    EXPECT_EQ(NextCombo(NextCombo(5, judged[1].verdict), judged[0].verdict), 1);
}

TEST(BeatRulesTest, ComboCountsHitsAndAMissEndsIt) {
    EXPECT_EQ(NextCombo(0, Verdict::Hit), 1);
    EXPECT_EQ(NextCombo(7, Verdict::Hit), 8);
    EXPECT_EQ(NextCombo(7, Verdict::Move), 7);
    EXPECT_EQ(NextCombo(7, Verdict::Miss), 0);
}

// The frame (counted from the chart start) whose slot step ends a chart that never has a live
// beat, and the frame that reached its last slot.
struct ChartEnd {
    int lastSlotFrame = -1;
    int overFrame = -1;
};
ChartEnd RunEmptyChart(const MusicGameData& data, float aheadTime) {
    ChartEnd end;
    const float start = FrameTime(300);
    int index = 0;
    for (int f = 1; f < 1000 && end.overFrame < 0; ++f) {
        SlotStep step = StepSlots(data, index, 0, FrameTime(300 + f), start, aheadTime);
        if (step.over) end.overFrame = f;
        if (step.index == data.SlotCount() && index < data.SlotCount()) end.lastSlotFrame = f;
        index = step.index;
    }
    return end;
}

TEST(BeatRulesTest, AChartWithoutBeatsEndsInTheFrameAfterItsLastSlot) {
    struct Case {
        const char* name;
        const char* text;
        float aheadTime;
        int lastSlotFrame;
        int overFrame;
    };
    const Case cases[] = {
        // Within aheadTime of the start: every slot is reached at once, the chart ends next.
        {"short, default ahead", "8\n0000", kDefaultAheadTime, 1, 2},
        // No travel time: slot 3 is reached once (t) * 8 > 3, at t = 0.383 s (frame 23).
        {"no travel", "8\n0000", 0, 23, 24},
        // Longer than aheadTime: slot 23 is reached once (t + 2) * 8 > 23, at t = 0.883 s.
        {"long", "8\n000000000000000000000000", kDefaultAheadTime, 53, 54},
        // No slots at all: nothing to reach; over in the first frame step.
        {"no slots", "8\n", kDefaultAheadTime, -1, 1},
        {"unreadable", "zero\n0000", kDefaultAheadTime, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartEnd end = RunEmptyChart(Chart(c.text), c.aheadTime);
        EXPECT_EQ(end.lastSlotFrame, c.lastSlotFrame);
        EXPECT_EQ(end.overFrame, c.overFrame);
    }
}

TEST(BeatRulesTest, ALiveBeatHoldsTheChartOpen) {
    MusicGameData data = Chart("8\n1");
    EXPECT_EQ(StepSlots(data, 1, 1, 50.0f, 0.0f, kDefaultAheadTime).over, false);
    EXPECT_EQ(StepSlots(data, 1, 0, 50.0f, 0.0f, kDefaultAheadTime).over, true);
}

TEST(BeatRulesTest, BeatCounterNeverShowsMoreThanTheChartsSlots) {
    EXPECT_EQ(BeatCounterValue(0, 40), 1);
    EXPECT_EQ(BeatCounterValue(17, 40), 18);
    EXPECT_EQ(BeatCounterValue(39, 40), 40);
    EXPECT_EQ(BeatCounterValue(40, 40), 40);  // the frame that reaches the last slot
    EXPECT_EQ(BeatCounterValue(0, 0), 0);
}

TEST(BeatRulesTest, BeatsTravelAtConstantSpeedAndWaitAtTheFinalPoint) {
    struct Case {
        float ahead;  // arrive - now
        float t;
    };
    const Case cases[] = {{5, 1}, {2, 1}, {1.5f, 0.75f}, {1, 0.5f}, {0, 0}, {-0.1f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        EXPECT_FLOAT_EQ(TravelFraction(100 + c.ahead, 100, kDefaultAheadTime), c.t);
    }
    EXPECT_EQ(TravelFraction(101, 100, 0), 0.0f);  // no travel time: at the final point
    const engine::Vec3 finalPoint{-4, 1, 0};
    const engine::Vec3 createPoint{8, 1, 2};
    const engine::Vec3 half = BeatPosition(finalPoint, createPoint, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 2);
    EXPECT_FLOAT_EQ(half.y, 1);
    EXPECT_FLOAT_EQ(half.z, 1);
    EXPECT_FLOAT_EQ(BeatPosition(finalPoint, createPoint, 0).x, -4);
    EXPECT_FLOAT_EQ(BeatPosition(finalPoint, createPoint, 1).x, 8);
}

TEST(BeatRulesTest, TriggerBoxTakesBeatsHalfAUnitInFrontOrBehind) {
    const engine::Bounds box = TriggerBounds({{0, 0, 0}, {1, 1, 0}});
    EXPECT_TRUE(box.Contains({0.5f, 0, 0.5f}));
    EXPECT_TRUE(box.Contains({0, 0, -0.5f}));
    EXPECT_FALSE(box.Contains({0, 0, 0.6f}));
    EXPECT_FALSE(box.Contains({1.1f, 0, 0}));
}

}  // namespace
}  // namespace lumo::music
