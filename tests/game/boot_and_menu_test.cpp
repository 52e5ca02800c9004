// Start-up through the real game scene: the menu, its music, the chapter buttons and the
// loading overlay, and what survives a restart.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/config/res_utils.h"
#include "game/config/unlock_records.h"
#include "game/director/ge.h"
#include "game/menu/menu_takes_clicks.h"
#include "game/menu/menu_ui.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

constexpr const char* kChapterButtons[] = {
    "MenuUI/root/cheat/m_btnFillGame", "MenuUI/root/cheat/m_btnBoxPuz",
    "MenuUI/root/cheat/m_btnMusicGame", "MenuUI/root/cheat/m_btnThanks"};

bool Pressable(GameRun& run, const char* path) {
    engine::Object* object = run.Find(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Interactable();
}

TEST(GameBoot, EndsInTheMenuWithItsMusicAndTheOverlayGone) {
    GameRun run;
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }));
    run.D().Step();
    GE* ge = GE::I();
    ASSERT_NE(ge, nullptr);
    EXPECT_EQ(ge->gameState, GameState::Menu);
    EXPECT_TRUE(run.Active("MenuRoot"));
    ASSERT_NE(MenuUI::I(), nullptr);
    EXPECT_TRUE(MenuUI::I()->IsShown());
    ASSERT_TRUE(ge->musicSource);
    EXPECT_TRUE(ge->musicSource->IsPlaying());
    ASSERT_TRUE(ge->musicSource->Clip());
    EXPECT_NE(ge->musicSource->Clip()->Name().find("menu"), std::string::npos);
    EXPECT_TRUE(ge->musicSource->Loop());
    EXPECT_EQ(ge->menuAnimator->CurrentState(), "show");
    EXPECT_EQ(ge->menuAnimator2->CurrentState(), "show");
    // The director leaves the overlay up; the menu's "show" takes it away shortly after.
    EXPECT_TRUE(run.Active("LoadingCanvas"));
    EXPECT_TRUE(run.StepUntil([&] { return !run.Active("LoadingCanvas"); }, 1.0));
    // The music fades in over a second.
    run.D().WaitSeconds(1.1);
    EXPECT_NEAR(ge->musicSource->Volume(), 1.0f, 1e-4);
}

// The loading's frames run unpaced in a window (nothing on screen moves behind the overlay);
// from the menu on, frames are paced again, so its appearance plays at the frame rate. The menu
// takes clicks once the overlay has faded, 0.3 s after the loading, and a click then is taken.
TEST(GameBoot, TheLoadingRunsUnpacedAndTheMenuTakesClicksWhenTheOverlayHasFaded) {
    GameRun run;
    const int& holds = run.E().GetTime().unpacedHolds;
    EXPECT_EQ(holds, 1) << "held from the scene's start, where the loading begins";
    int loadingFrames = 0;
    while (!ResUtils::loaded && loadingFrames < 300) {
        EXPECT_EQ(holds, 1);
        EXPECT_FALSE(MenuTakesClicks(run.E()));
        run.Step();
        ++loadingFrames;
    }
    ASSERT_TRUE(ResUtils::loaded);
    EXPECT_EQ(holds, 0);
    EXPECT_TRUE(MenuUI::I()->IsShown());
    int frames = 0;
    while (!MenuTakesClicks(run.E()) && frames < 60) {
        EXPECT_TRUE(run.Active("LoadingCanvas")) << "only the overlay keeps the clicks away";
        EXPECT_EQ(holds, 0) << "the menu's appearance is paced";
        run.Step();
        ++frames;
    }
    // The fade is 0.3 s: 18 frames at 60 a second, and the frame that switches the overlay off.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 20);
    EXPECT_FALSE(run.Active("LoadingCanvas"));
    run.Click("MenuUI/root/menus/m_btnStart");
    EXPECT_EQ(GE::I()->gameState, GameState::FillGame) << "the click was taken";
}

TEST(GameBoot, ChapterButtonsAreLockedOnFreshPreferences) {
    GameRun run;
    run.Boot();
    for (const char* path : kChapterButtons) EXPECT_FALSE(Pressable(run, path)) << path;
    // Locked buttons do nothing when clicked.
    run.Click("MenuUI/root/cheat/m_btnThanks");
    run.D().Frames(2);
    EXPECT_EQ(GE::I()->gameState, GameState::Menu);
    EXPECT_TRUE(MenuUI::I()->IsShown());
}

TEST(GameBoot, AReachedChapterIsUnlockedAfterARestart) {
    GameRun run;
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnStart");
    EXPECT_TRUE(SaveConfig::unlocked.contains("fill_game"));
    run.Restart();
    run.Boot();
    EXPECT_TRUE(Pressable(run, kChapterButtons[0]));
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Pressable(run, kChapterButtons[i]));
}

TEST(GameBoot, CheatModeUnlocksEveryChapter) {
    SceneOptions options;
    options.cheat = true;
    GameRun run(options);
    run.Boot();
    for (const char* path : kChapterButtons) EXPECT_TRUE(Pressable(run, path)) << path;
    EXPECT_TRUE(SaveConfig::unlocked.size() <= 1) << "nothing was really reached";
}

TEST(GameBoot, AnotherFirstModeSkipsTheMenuAndHidesTheOverlay) {
    SceneOptions options;
    options.firstMode = GameState::FillGame;
    GameRun run(options);
    run.Boot();
    EXPECT_EQ(GE::I()->gameState, GameState::FillGame);
    EXPECT_TRUE(SaveConfig::unlocked.contains("fill_game"));
    EXPECT_FALSE(run.Active("LoadingCanvas"));
    EXPECT_FALSE(run.Active("MenuRoot"));
    EXPECT_FALSE(MenuUI::I()->IsShown());
}

TEST(GameBoot, TheDumpShowsTheDirectorAndWhichWindowsAreShown) {
    SceneOptions options;
    options.mobileInput = true;
    GameRun run(options);
    run.Boot();
    const nlohmann::json ge = run.EntryOf("GE");
    ASSERT_TRUE(ge.contains("state"));
    EXPECT_EQ(ge["state"]["gameState"], "Menu");
    EXPECT_EQ(ge["state"]["volume"], 1.0);
    EXPECT_EQ(ge["state"]["cheatMode"], false);
    EXPECT_EQ(ge["state"]["mobileInput"], true);
    EXPECT_EQ(run.EntryOf("MenuUI")["shown"], true);
    EXPECT_EQ(run.EntryOf("SettingUI")["shown"], false);
}

}  // namespace
}  // namespace lumo::test
