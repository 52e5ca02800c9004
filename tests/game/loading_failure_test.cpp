// A loading step that fails for any reason -- here a failed allocation, the way a damaged file
// asking for gigabytes ends -- is logged and skipped; the loading goes on and the menu comes.
// Before, the exception ended the whole loading routine and the game sat on its loading screen.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "game/config/loading_step.h"
#include "game/config/res_utils.h"
#include "game/config/sfx_config.h"
#include "game/config/texture_config.h"
#include "game/director/ge.h"
#include "game/menu/menu_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace {

// Makes one named step throw std::bad_alloc for the lifetime of the object.
class FailingStep {
  public:
    explicit FailingStep(std::string step) {
        lumo::loadingStepProbe = [step](std::string_view name) {
            if (name == step) throw std::bad_alloc();
        };
    }
    ~FailingStep() { lumo::loadingStepProbe = nullptr; }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;
};

class LoadingStepFails : public ::testing::TestWithParam<const char*> {};

TEST_P(LoadingStepFails, IsLoggedAndSkippedAndTheMenuComes) {
    const FailingStep failing(GetParam());
    lumo::SceneOptions options;
    options.firstMode = lumo::GameState::Menu;
    lumo::test::GameRun run(options);
    run.Boot();
    EXPECT_EQ(run.CountLog(std::string("loading step failed (") + GetParam() +
                           "): std::bad_alloc; skipped"),
              1);
    EXPECT_EQ(run.CountLog("sfx loaded"), 1) << "the loading went on to its end";
    EXPECT_TRUE(lumo::ResUtils::loaded);
    ASSERT_NE(lumo::MenuUI::I(), nullptr);
    EXPECT_TRUE(lumo::MenuUI::I()->IsShown());
    EXPECT_EQ(lumo::GE::I()->gameState, lumo::GameState::Menu);
    EXPECT_EQ(run.CountLog("routine failed"), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, LoadingStepFails,
                         ::testing::Values("game settings", "unlock records", "fill game",
                                           "dialogue", "dialogue bg", "sfx"),
                         [](const auto& info) { return lumo::test::TestNameOf(info.param); });

TEST(LoadingStepFailure, OnlyTheFailedPartIsMissing) {
    const FailingStep failing("dialogue bg");
    lumo::test::GameRun run;
    run.Boot();
    EXPECT_TRUE(lumo::TextureConfig::bgs.empty()) << "the failed step left its catalogue empty";
    EXPECT_EQ(run.CountLog("dialogue figure loaded"), 1) << "the next step still ran";
    EXPECT_FALSE(lumo::SFXConfig::sfx.empty()) << "and so did the sounds";
}

}  // namespace
