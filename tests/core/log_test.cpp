/*
 * Checks that a log's two outputs, the captured list and the echo to stderr, are switched
 * separately. Capture starts off and echo starts on, so the capture tests turn echo off first to
 * keep the test output quiet.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using Lines = std::vector<std::string>;

TEST(LogTest, CapturesExactLinesInOrder) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    log.Write("load resource(text): a");
    log.Write("");
    log.Write("第二行 #2");
    EXPECT_EQ(log.Captured(), (Lines{"load resource(text): a", "", "第二行 #2"}));
}

TEST(LogTest, KeepsNothingUntilCaptureIsOnAndKeepsLinesAfterItIsOff) {
    Log log;
    log.SetEcho(false);
    log.Write("before");
    log.SetCapture(true);
    log.Write("during");
    log.SetCapture(false);
    log.Write("after");
    EXPECT_EQ(log.Captured(), (Lines{"during"}));
    // Turning capture off keeps the lines already held; only this call drops them.
    log.ClearCaptured();
    EXPECT_TRUE(log.Captured().empty());
}

TEST(LogTest, EchoWritesOneLinePerMessageToStderr) {
    Log log;
    testing::internal::CaptureStderr();
    log.Write("first");
    log.Write("second");
    log.SetEcho(false);
    log.Write("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "first\nsecond\n");
}

}  // namespace
