// Failures that used to leave no trace now give their reason in the log: a missing picture or
// sound, a link to a device, an unknown dialogue command, a dialogue name that was never loaded.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/director/ge.h"
#include "tests/support/game_run.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

TEST(SilentFailures, EachGetsALogLineWithItsReason) {
    lumo::test::TempDir dir;
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(LUMO_TEST_FIXTURES) / "game", assets, fs::copy_options::recursive);
    dir.Write("assets/external/configs/dialogue_bg.txt",
              "room = images/room.png\ngone = images/gone.png\ndevice = images/device\n");
    fs::create_symlink("/dev/zero", assets / "external/images/device.png");
    dir.Write("assets/external/configs/sfx.txt", "click = sounds/click.wav\nhush = sounds/hush\n");
    dir.Write("assets/external/dialogues/odd.txt", "say 一\ndance 很快\nsay 二\n");

    lumo::test::GameRun run({}, assets);
    run.Boot();
    EXPECT_EQ(run.CountLog("image missing: external/images/gone"), 1);
    EXPECT_EQ(run.CountLog("resource refused (not a regular file): external/images/device"), 1);
    EXPECT_EQ(run.CountLog("audio missing: external/sounds/hush"), 1);

    run.ClearLog();
    ASSERT_NE(lumo::GE::I(), nullptr);
    EXPECT_EQ(lumo::GE::I()->PlayDialogue("never_written"), nullptr);
    EXPECT_EQ(run.CountLog("dialogue missing, not played: 'never_written'"), 1);
    EXPECT_EQ(lumo::GE::I()->PlayBubble("never_written"), nullptr);
    EXPECT_EQ(run.CountLog("bubble script missing, not played: 'never_written'"), 1);

    ASSERT_NE(lumo::GE::I()->PlayDialogue("odd"), nullptr);
    run.D().WaitSeconds(1);
    run.D().Click({640, 600});
    run.D().WaitSeconds(1);
    run.D().Click({640, 600});
    run.D().WaitSeconds(1);
    EXPECT_EQ(run.CountLog("dialogue odd line 2 skipped (unknown command): dance 很快"), 1);
}

}  // namespace
