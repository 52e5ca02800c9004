// The gallery, tutorial, confirmation and click-sound pieces, in the real game scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/config/unlock_records.h"
#include "game/director/game_state.h"
#include "game/director/ge.h"
#include "game/menu/about_ui.h"
#include "game/menu/button_click_sfx.h"
#include "game/menu/catalogy_ui.h"
#include "game/menu/confirm_ui.h"
#include "game/menu/menu_ui.h"
#include "game/menu/tutorial_ui.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

// Plays the menu's windows in a booted game and checks what a player would see. A test opens a
// window by clicking a scene path or through its singleton, then reads labels, active flags and
// the shown state to learn how the window reacted. The fixture boots its run before the test body,
// so the menu is already up when the first click comes. The last test stands apart from the
// fixture and checks the names of the game states without a scene.
class MenuWindows : public ::testing::Test {
  protected:
    void SetUp() override { run.Boot(); }
    std::string GalleryLabel() {
        return run.Find("CatalogyUI/root/bg/m_lblContent")->GetComponent<engine::Label>()->Text();
    }
    // Looks at direct children of the GE object and counts those named sfxTemplate that are
    // active, so an inactive child of that name does not raise the number.
    int SoundCopies() {
        int n = 0;
        for (auto& child : GE::I()->GetObject().Children())
            if (child->Name() == "sfxTemplate" && child->ActiveSelf()) ++n;
        return n;
    }
    GameRun run;
};

TEST_F(MenuWindows, TheGalleryPagesWithoutWrappingAndShowsOnlyWhatWasSeen) {
    // One of the two pictures is unlocked, the one on the second page. Paging forward therefore
    // passes from a locked page to an unlocked one and tests both looks.
    CatalogyConfig::imgUnlocked.insert("street");
    run.Click("MenuUI/root/menus/m_btnCatalogy");
    ASSERT_TRUE(CatalogyUI::I()->IsShown());
    EXPECT_EQ(GalleryLabel(), "1/2");
    EXPECT_FALSE(run.Active("CatalogyUI/root/bg/m_imgCG")) << "room was never shown";
    EXPECT_TRUE(run.Active("CatalogyUI/root/bg/m_imgNoCG"));
    run.Click("CatalogyUI/root/bg/pages/m_btnPrev");
    EXPECT_EQ(GalleryLabel(), "1/2") << "no wrapping back";
    run.Click("CatalogyUI/root/bg/pages/m_btnNext");
    EXPECT_EQ(GalleryLabel(), "2/2");
    EXPECT_TRUE(run.Active("CatalogyUI/root/bg/m_imgCG"));
    EXPECT_FALSE(run.Active("CatalogyUI/root/bg/m_imgNoCG"));
    auto* picture = CatalogyUI::I()->m_imgCG->Picture().get();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->name.find("street"), std::string::npos);
    run.Click("CatalogyUI/root/bg/pages/m_btnNext");
    EXPECT_EQ(GalleryLabel(), "2/2") << "no wrapping forward";
    run.Click("CatalogyUI/root/m_btnClose");
    EXPECT_FALSE(CatalogyUI::I()->IsShown());
    // The window was closed on page two, so a page index kept across the close would show 2/2
    // here.
    run.Click("MenuUI/root/menus/m_btnCatalogy");
    EXPECT_EQ(GalleryLabel(), "1/2") << "it always opens on the first page";
}

TEST_F(MenuWindows, CheatModeDoesNotUnlockGalleryPages) {
    GE::I()->cheatMode = true;
    CatalogyUI::I()->Show();
    CatalogyUI::I()->Next();
    EXPECT_FALSE(run.Active("CatalogyUI/root/bg/m_imgCG"));
}

TEST_F(MenuWindows, ATutorialShownAgainSwitchesThePageAndReleasesTheSameWaiterOnClose) {
    TutorialUI& tutorial = *TutorialUI::I();
    YieldHandle first = tutorial.ShowFillGame();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->keepWaiting());
    // There is no close in between: the page changes inside the open window, and a caller already
    // waiting on the first handle goes on waiting.
    YieldHandle second = tutorial.ShowBoxGame();
    EXPECT_EQ(first, second) << "one handle for the window's life";
    EXPECT_FALSE(run.Active("TutorialUI/root/bg/m_itemFillGame"));
    EXPECT_TRUE(run.Active("TutorialUI/root/bg/m_itemBoxGame"));
    run.Click("TutorialUI/root/bg/m_btnClose");
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_FALSE(first->keepWaiting());
    // The handle released by the close waits again after this call. Code that holds it past the
    // close must not take an earlier release as lasting.
    tutorial.ShowMusicGame();
    EXPECT_TRUE(first->keepWaiting()) << "each page resets it";
}

TEST_F(MenuWindows, ConfirmRunsTheChosenActionBeforeClosing) {
    ConfirmUI& confirm = *ConfirmUI::I();
    std::vector<std::string> journal;
    // The submit action notes whether the window is still shown while it runs. An entry of plain
    // "yes" would mean that the close had come first.
    confirm.Show(
        "再来一次？", [&] { journal.push_back(confirm.IsShown() ? "yes, shown" : "yes"); },
        [&] { journal.push_back("no"); });
    EXPECT_EQ(run.Find("ConfirmUI/root/bg/bg2/m_lblContent")->GetComponent<engine::Label>()->Text(),
              "再来一次？");
    run.Click("ConfirmUI/root/bg/bg2/buttons/m_btnSubmit");
    EXPECT_EQ(journal, (std::vector<std::string>{"yes, shown"}));
    EXPECT_FALSE(confirm.IsShown());
    // An action that asks again is closed by the close that follows it.
    confirm.Show("一", nullptr, [&] { confirm.Show("二", nullptr, nullptr); });
    run.Click("ConfirmUI/root/bg/bg2/buttons/m_btnCancel");
    EXPECT_FALSE(confirm.IsShown());
    // The label proves that the inner Show did run, even though its question went away with the
    // window.
    EXPECT_EQ(confirm.m_lblContent->Text(), "二");
}

TEST_F(MenuWindows, ButtonsClickWithTheCommonSoundOrTheirOwn) {
    // Every button of the scene carries the click sound; the menu's gallery button among them.
    run.Click("MenuUI/root/menus/m_btnCatalogy");
    EXPECT_EQ(SoundCopies(), 1);
    auto* gallery = run.Find("CatalogyUI/root/m_btnClose");
    EXPECT_EQ(gallery->GetComponent<ButtonClickSfx>()->sfxName, "click");
    // A name the director does not know plays nothing.
    engine::Object* own = run.S().CreateObject("own", run.Find("MenuUI/root"));
    own->AddComponent<engine::Button>();
    own->AddComponent<ButtonClickSfx>("no_such_sound");
    run.D().Step();
    EXPECT_EQ(own->GetComponent<ButtonClickSfx>()->sfxName, "no_such_sound");
    // A copy left from the gallery click would still be counted. The wait gives it time to go, so
    // the zero at the end speaks for the unknown name alone.
    run.D().WaitSeconds(0.2);
    own->GetComponent<engine::Button>()->Click();
    run.D().Step();
    EXPECT_EQ(SoundCopies(), 0);
}

TEST_F(MenuWindows, AboutShowsTheBuildsVersionAndCloses) {
    run.Click("MenuUI/root/menus/m_btnAbout");
    ASSERT_TRUE(AboutUI::I()->IsShown());
    EXPECT_EQ(run.Find("AboutUI/root/panel/version")->GetComponent<engine::Label>()->Text(),
              "版本 " LUMO_PROJECT_VERSION);
    run.Click("AboutUI/root/m_btnClose");
    EXPECT_FALSE(AboutUI::I()->IsShown());
}

TEST_F(MenuWindows, ClearingTheUnlocksChangesAShownMenuOnlyWhenItIsShownAgain) {
    SaveConfig::Unlock("box_puz");
    MenuUI& menu = *MenuUI::I();
    // The menu was already up when the unlock was made. Closing and showing it makes it read the
    // unlocks, which a shown menu does not do by itself.
    menu.Close();
    menu.Show();
    EXPECT_TRUE(menu.m_btnBoxPuz->Interactable());
    run.D().PressKey(engine::Key::F12);
    EXPECT_TRUE(menu.m_btnBoxPuz->Interactable()) << "a shown menu keeps its buttons";
    menu.Close();
    menu.Show();
    EXPECT_FALSE(menu.m_btnBoxPuz->Interactable());
}

TEST(GameStateNames, RoundTripAndRejectOthers) {
    for (GameState s : {GameState::Menu, GameState::FillGame, GameState::BoxPuz, GameState::Music,
                        GameState::GameFinish})
        EXPECT_EQ(GameStateFromName(GameStateName(s)), s);
    // Pins the number as well as the name, so an enumerator put in before GameFinish fails here.
    EXPECT_EQ(static_cast<int>(GameState::GameFinish), 4);
    EXPECT_FALSE(GameStateFromName("menu").has_value()) << "names are exact";
    // 9 lies outside the named states; such a value gives a placeholder instead of a name.
    EXPECT_EQ(GameStateName(static_cast<GameState>(9)), "?");
}

}  // namespace
}  // namespace lumo::test
