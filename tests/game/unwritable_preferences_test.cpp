// A preferences folder that cannot be written: the game says so once and plays on.

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/dialogue_ui.h"
#include "tests/core/temp_folder.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

TEST(UnwritablePreferences, AreLoggedOnceWhileTheStoryGoesOn) {
    TempDir home;
    home.Write("data", "a file where the data folder should be");
    GameRun run({}, {}, home / "data/lumo/preferences.json");
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnStart");
    ASSERT_TRUE(run.StepUntil([] { return DialogueUI::I() && DialogueUI::I()->IsShown(); }))
        << "the story did not start";
    // Going to the background and quitting each try to store the records.
    engine::platform::InputEvent background;
    background.type = engine::platform::InputEvent::Type::WillEnterBackground;
    run.E().PushEvent(background);
    run.D().Step();
    run.Quit();

    EXPECT_EQ(run.CountLog("preferences not saved"), 1);
    EXPECT_TRUE(SaveConfig::IsUnlocked("fill_game")) << "the run still knows what it reached";
    EXPECT_TRUE(DialogueUI::I()->IsShown());
    EXPECT_EQ(lumo_test::ReadFile(home / "data"), "a file where the data folder should be");
}

}  // namespace
}  // namespace lumo::test
