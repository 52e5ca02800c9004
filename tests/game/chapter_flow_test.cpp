// The chapter sequence through the real scene: the start button, the start dialogue, the
// tutorial page and the fill mode; Escape and the settings window; the ways back to the menu.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/director/ge.h"
#include "game/menu/menu_ui.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

// Each test builds its own GameRun, boots it, then drives it with clicks, keys and stepped frames
// as a player would. What follows is read back from the director, the windows, the engine clocks,
// the log and the stored preferences. The director and windows are reached through static
// accessors, so a pointer taken from one belongs to the current scene and is fetched again after a
// reload or restart. The two window helpers count a window without an instance as not shown, which
// lets them serve as conditions while frames are stepped.
bool TutorialShown() {
    return TutorialUI::I() && TutorialUI::I()->IsShown();
}
bool SettingsShown() {
    return SettingUI::I() && SettingUI::I()->IsShown();
}

// Clicks through whatever dialogue is up, one click at a time, until the window has closed
// (unlike FinishDialogue, which stops at the end of the current script).
bool ClickThroughDialogue(GameRun& run) {
    // The bound of 40 clicks makes a dialogue that never closes end in false instead of hanging
    // the test. With no dialogue up, nothing is clicked and the result is true.
    for (int i = 0; i < 40 && run.DialogueShown(); ++i) {
        run.D().Click({640, 400});
        run.Seconds(0.3);
    }
    return !run.DialogueShown();
}

TEST(ChapterFlow, StartButtonPlaysTheStartDialogueThenTheTutorialThenTheFillMode) {
    GameRun run;
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnStart");
    EXPECT_EQ(GE::I()->gameState, GameState::FillGame);
    EXPECT_TRUE(SaveConfig::unlocked.contains("fill_game"));
    EXPECT_FALSE(run.Active("MenuRoot"));
    EXPECT_FALSE(GE::I()->musicSource->Clip()) << "the game music is cleared for the story";
    // The start dialogue is up (it shows the background "room", which the gallery then has).
    EXPECT_TRUE(run.DialogueShown());
    EXPECT_FALSE(TutorialShown()) << "the tutorial waits for the dialogue";
    ASSERT_TRUE(ClickThroughDialogue(run));
    EXPECT_TRUE(CatalogyConfig::IsUnlocked("room"));
    ASSERT_TRUE(run.StepUntil(TutorialShown, 1));
    EXPECT_TRUE(run.Active("TutorialUI/root/bg/m_itemFillGame"));
    EXPECT_FALSE(run.Active("TutorialUI/root/bg/m_itemBoxGame"));
    EXPECT_FALSE(run.Active("FillGameRoot"));
    // A whole second passes with the tutorial open, so time alone is shown not to start the mode.
    run.D().WaitSeconds(1);
    EXPECT_FALSE(run.Active("FillGameRoot")) << "the mode waits for the tutorial to close";
    // Emptied just before the close, so the count of 1 below covers only what closing the tutorial
    // sets off.
    run.ClearLog();
    run.Click("TutorialUI/root/bg/m_btnClose");
    run.D().Step();
    EXPECT_TRUE(run.Active("FillGameRoot"));
    EXPECT_EQ(run.CountLog("fill game has no levels"), 1);
    EXPECT_FALSE(MenuUI::I()->IsShown()) << "the menu went with its root";
}

TEST(ChapterFlow, AMissingStartDialogueGoesStraightToTheTutorial) {
    SceneOptions options;
    options.firstMode = GameState::Music;  // its start dialogue names no script
    GameRun run(options);
    run.Boot();
    EXPECT_EQ(GE::I()->gameState, GameState::Music);
    EXPECT_TRUE(SaveConfig::unlocked.contains("music_game"));
    // No click is made before this, and 0.1 s is all it gets, so a dialogue waiting for the player
    // would fail here.
    EXPECT_TRUE(run.StepUntil(TutorialShown, 0.1));
    EXPECT_TRUE(run.Active("TutorialUI/root/bg/m_itemMusicGame"));
}

TEST(ChapterFlow, EscapeTogglesTheSettingsAndTheGameClock) {
    GameRun run;
    run.Boot();
    run.D().PressKey(engine::Key::Escape);
    EXPECT_TRUE(SettingsShown());
    EXPECT_EQ(run.E().GetTime().timeScale, 0.0f);
    // Read after the pause has taken hold. The exact comparison below then fails if even one frame
    // adds to the game clock.
    const double gameTime = run.E().GetTime().time;
    run.D().WaitSeconds(0.5);
    EXPECT_EQ(run.E().GetTime().time, gameTime) << "the game clock stands still";
    run.D().PressKey(engine::Key::Escape);
    EXPECT_FALSE(SettingsShown());
    EXPECT_EQ(run.E().GetTime().timeScale, 1.0f);
}

TEST(ChapterFlow, EscapeDoesNothingOverTheTutorialOrTheHistoryOrInTheRhythmMode) {
    {
        // The inner scope destroys this run before the next GameRun is built, so the static
        // accessors never have two live scenes behind them.
        SceneOptions options;
        options.firstMode = GameState::Music;
        GameRun run(options);
        run.Boot();
        run.Click("TutorialUI/root/bg/m_btnClose");
        run.D().Step();
        ASSERT_TRUE(run.Active("MusicGameRoot"));
        run.D().PressKey(engine::Key::Escape);
        EXPECT_FALSE(SettingsShown()) << "no pause in the rhythm mode";
        EXPECT_EQ(run.E().GetTime().timeScale, 1.0f);
    }
    GameRun run;
    run.Boot();
    TutorialUI::I()->ShowBoxGame();
    run.D().PressKey(engine::Key::Escape);
    EXPECT_FALSE(SettingsShown()) << "over the tutorial";
    // With the tutorial closed, the same key opens the settings, which shows that the tutorial
    // alone was holding it back.
    TutorialUI::I()->Close();
    run.D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingsShown());
    run.Click("SettingUI/root/bg/content/m_btnHistory");
    ASSERT_TRUE(HistoryUI::I()->IsShown());
    run.D().PressKey(engine::Key::Escape);
    EXPECT_TRUE(SettingsShown()) << "over the history the settings stay";
    EXPECT_TRUE(HistoryUI::I()->IsShown());
}

TEST(ChapterFlow, TheSliderAppliesAndStoresTheVolume) {
    GameRun run;
    run.Boot();
    run.D().WaitSeconds(1);  // a fade still running keeps its target: let the music come in
    run.Click("MenuUI/root/menus/m_btnSetting");
    ASSERT_TRUE(SettingsShown());
    engine::Object* sliderObject =
        run.Find("SettingUI/" + SettingControlPath(*FindSettingRow("Sound")));
    ASSERT_NE(sliderObject, nullptr);
    auto* slider = sliderObject->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "the slider opens on the current volume";
    engine::Rect track = slider->TrackRect();
    // A click a quarter of the way along the track, at mid-height: on a track starting at x = 100
    // and 200 wide, that is x = 150, for a volume near 0.25.
    run.D().Click({track.x + track.w * 0.25f, track.y + track.h * 0.5f});
    // The later checks compare with the volume actually set, not with 0.25, so they can be far
    // tighter than the click's own tolerance of 0.02.
    const float volume = GE::I()->volume;
    EXPECT_NEAR(volume, 0.25f, 0.02f);
    EXPECT_NEAR(slider->Value(), volume, 1e-6);
    EXPECT_NEAR(GE::I()->musicSource->Volume(), volume, 1e-6) << "applied at once";
    // The default of -1 lies outside the slider's range, so a key that was never stored fails the
    // check.
    EXPECT_NEAR(run.E().Prefs().GetFloat("volume", -1), volume, 1e-6) << "stored";
    run.Click("SettingUI/root/bg/content/m_btnClose");
    EXPECT_FALSE(SettingsShown());
    run.D().PressKey(engine::Key::Escape);
    EXPECT_NEAR(slider->Value(), volume, 1e-6) << "reopened on the stored value";
    run.Restart();
    run.Boot();
    EXPECT_NEAR(GE::I()->volume, volume, 1e-6) << "the next start applies the stored volume";
}

TEST(ChapterFlow, TheMainMenuButtonReloadsTheSceneKeepingTheUnlocksAndReadingNoFile) {
    GameRun run;
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnStart");
    // A Ref turns false once its object is destroyed, so the old director can be tested after the
    // reload, when a raw pointer would dangle.
    engine::Ref<GE> first = GE::I();
    run.D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingsShown());
    // Drops the lines of the first boot, so the zero counts at the end speak only of the reload.
    run.ClearLog();
    run.Click("SettingUI/root/bg/content/m_btnMainUI");
    run.D().Step();
    GE* second = GE::I();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first) << "the old director is gone";
    EXPECT_EQ(run.E().GetTime().timeScale, 1.0f);
    run.D().Frames(3);
    EXPECT_EQ(second->gameState, GameState::Menu);
    EXPECT_TRUE(MenuUI::I()->IsShown());
    // Looked up after the reload, so this is the new scene's button. Cheat mode is off, so only
    // the unlock can make it interactable.
    auto* chapter = run.Find("MenuUI/root/cheat/m_btnFillGame")->GetComponent<engine::Button>();
    EXPECT_TRUE(chapter->Interactable()) << "the unlock stayed in memory";
    EXPECT_EQ(run.CountLog("load resource"), 0) << "nothing was read again";
    EXPECT_EQ(run.CountLog("fill game loading"), 0);
}

TEST(ChapterFlow, TheEndingRunsWithTheClockStoppedThenReloadsIntoTheMenu) {
    SceneOptions options;
    // The ending's button is locked on fresh preferences, and cheat mode makes it pressable
    // without playing the chapters.
    options.cheat = true;
    GameRun run(options);
    run.Boot();
    run.Click("MenuUI/root/cheat/m_btnThanks");
    GE* ge = GE::I();
    // Watches for the director's end in the wait below. Once that wait succeeds, the raw pointer
    // beside it must not be used again.
    engine::Ref<GE> ending = ge;
    EXPECT_EQ(ge->gameState, GameState::GameFinish);
    EXPECT_TRUE(SaveConfig::unlocked.contains("thanks"));
    EXPECT_TRUE(run.Active("GameFinishRoot"));
    EXPECT_FALSE(run.Active("MenuRoot"));
    EXPECT_EQ(run.E().GetTime().timeScale, 0.0f);
    run.D().WaitSeconds(1.5);
    // The ending music fades in although the game clock is stopped.
    EXPECT_NEAR(ge->musicSource->Volume(), 1.0f, 1e-4);
    EXPECT_NE(ge->musicSource->Clip()->Name().find("ending"), std::string::npos);
    run.ClearLog();
    // Together with the 1.5 s already waited, the reload has about 5 s from the click to happen.
    ASSERT_TRUE(run.StepUntil([&] { return !ending; }, 3.5)) << "no reload";
    // Measured on the unscaled clock, as the game clock stands still during the ending. This is
    // the lower limit: a reload that came too early fails here.
    EXPECT_GE(run.E().GetTime().unscaledTime, 4.5);
    run.D().Frames(3);
    EXPECT_EQ(run.E().GetTime().timeScale, 1.0f);
    EXPECT_EQ(GE::I()->gameState, GameState::Menu);
    EXPECT_TRUE(SaveConfig::unlocked.contains("thanks"));
    EXPECT_EQ(run.CountLog("load resource"), 0);
}

TEST(ChapterFlow, F12EmptiesBothSetsAndAQuitStoresThemEmpty) {
    GameRun run;
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnStart");
    // The dialogue puts "room" into the gallery set. Both sets must hold something before F12, or
    // finding them empty afterwards would prove nothing.
    ASSERT_TRUE(ClickThroughDialogue(run));
    ASSERT_TRUE(SaveConfig::unlocked.contains("fill_game"));
    ASSERT_TRUE(CatalogyConfig::IsUnlocked("room"));
    run.D().PressKey(engine::Key::F12);
    EXPECT_TRUE(SaveConfig::unlocked.empty());
    EXPECT_TRUE(CatalogyConfig::imgUnlocked.empty());
    run.Quit();
    engine::Log log;
    // A second Preferences object on the same file sees what reached the disk, not what the run
    // holds in memory.
    engine::Preferences stored(run.PrefsFile(), log);
    stored.Load();
    // The default "?" tells a key stored as empty text from a key that is absent.
    EXPECT_EQ(stored.GetString("unlocked", "?"), "");
    EXPECT_EQ(stored.GetString("unlocked_img", "?"), "");
}

TEST(ChapterFlow, GoingToTheBackgroundStoresTheRecordsOnDisk) {
    GameRun run;
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnStart");
    GE::I()->SetVolume(0.5f);
    engine::platform::InputEvent background;
    background.type = engine::platform::InputEvent::Type::WillEnterBackground;
    // The event is queued here and handled in the step that follows. The run is never quit, so the
    // records must be on disk while the game is still alive.
    run.E().PushEvent(background);
    run.D().Step();
    engine::Log log;
    engine::Preferences stored(run.PrefsFile(), log);
    stored.Load();
    EXPECT_NE(stored.GetString("unlocked", "").find("fill_game"), std::string::npos);
    EXPECT_FLOAT_EQ(stored.GetFloat("volume", -1), 0.5f);
    // Only the key's presence is checked, since the dialogue was not clicked through and the set's
    // contents are left open.
    EXPECT_TRUE(stored.GetString("unlocked_img", "?") != "?") << "the gallery set was stored";
}

}  // namespace
}  // namespace lumo::test
