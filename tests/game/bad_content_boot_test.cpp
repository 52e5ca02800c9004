// Damaged content never stops the game: each broken fixture boots through the whole loading
// into the menu, and the story can still be started.

#include <gtest/gtest.h>

#include "game/config/res_utils.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/director/ge.h"
#include "game/menu/menu_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace {

class BadContentBoot : public ::testing::TestWithParam<const char*> {};

TEST_P(BadContentBoot, BootsIntoTheMenuAndTheStoryStillStarts) {
    lumo::SceneOptions options;
    options.firstMode = lumo::GameState::Menu;
    lumo::test::GameRun run(options,
                            std::filesystem::path(LUMO_TEST_FIXTURES) / "config" / GetParam());
    run.Boot();
    EXPECT_TRUE(lumo::ResUtils::loaded);
    EXPECT_EQ(run.CountLog("sfx loaded"), 1) << "the loading ran to its last stage";
    ASSERT_NE(lumo::MenuUI::I(), nullptr);
    EXPECT_TRUE(lumo::MenuUI::I()->IsShown());
    EXPECT_EQ(lumo::GE::I()->gameState, lumo::GameState::Menu);
    run.Click("MenuUI/root/menus/m_btnStart");
    EXPECT_EQ(lumo::GE::I()->gameState, lumo::GameState::FillGame);
    // Whatever the content lacks, the story moves on: dialogues are clicked through, tutorials
    // closed, and a fill game without playable levels hands over to the box game.
    for (int i = 0; i < 60 && lumo::GE::I()->gameState == lumo::GameState::FillGame; ++i) {
        if (run.Active("TutorialUI"))
            run.Click("TutorialUI/root/bg/m_btnClose");
        else
            run.D().Click({640, 360});
        run.D().WaitSeconds(0.3);
    }
    EXPECT_EQ(lumo::GE::I()->gameState, lumo::GameState::BoxPuz);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BadContentBoot,
                         ::testing::Values("missing_list", "comment_script", "escaping_paths",
                                           "non_utf8", "empty_settings"),
                         [](const auto& info) { return lumo::test::TestNameOf(info.param); });

}  // namespace
