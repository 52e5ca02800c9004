/*
 * Checks how start times are given to audio buffers: one starts where the last ends, or 10 ms
 * ahead of the clock when the queue is empty. Queued frames are the time left until the queue's
 * end, times the rate.
 */
#include "engine/platform/web/audio_schedule.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::AudioSchedule;

constexpr int kRate = 48000;

TEST(AudioScheduleTest, BuffersFollowEachOtherWithoutGaps) {
    AudioSchedule s(kRate, 0.01);
    EXPECT_EQ(s.QueuedFrames(1.0), 0);
    const double first = s.Append(1.0, 4800);  // 100 ms
    EXPECT_DOUBLE_EQ(first, 1.01);
    const double second = s.Append(1.02, 2400);
    EXPECT_DOUBLE_EQ(second, 1.11);
    // 1.11 + 50 ms = 1.16 is where the queue runs out.
    EXPECT_EQ(s.QueuedFrames(1.06), 4800);
    EXPECT_EQ(s.QueuedFrames(1.16), 0);
}

TEST(AudioScheduleTest, AfterRunningDryTheNextBufferStartsAheadOfTheClock) {
    AudioSchedule s(kRate, 0.01);
    s.Append(0.0, 480);  // ends at 0.02
    EXPECT_EQ(s.QueuedFrames(5.0), 0);
    EXPECT_DOUBLE_EQ(s.Append(5.0, 480), 5.01);
    // The 10 ms lead counts too: 480 frames of lead plus 480 of sound.
    EXPECT_EQ(s.QueuedFrames(5.0), 960);
}

TEST(AudioScheduleTest, ClearingForgetsTheQueue) {
    AudioSchedule s(kRate, 0.01);
    s.Append(100.0, 48000);
    EXPECT_EQ(s.QueuedFrames(100.0), 48480);
    s.Clear();
    EXPECT_EQ(s.QueuedFrames(0.5), 0);
    EXPECT_DOUBLE_EQ(s.Append(0.5, 10), 0.51);
}

}  // namespace
