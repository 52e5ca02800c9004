// The mini-games as the director's table: the story order the rows make, and what each row
// names in the built game scene.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/director/ge.h"
#include "game/director/mode_table.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

TEST(ModeTable, RowsFollowTheStoryFromTheFillGameToTheEnding) {
    std::vector<GameState> order;
    for (const ModeRow* mode = FindMode(GameState::FillGame); mode; mode = FindMode(mode->next)) {
        order.push_back(mode->state);
        ASSERT_LE(order.size(), ModeTable().size()) << "the rows make a loop";
        if (!FindMode(mode->next)) {
            EXPECT_EQ(mode->next, GameState::GameFinish);
        }
    }
    EXPECT_EQ(order,
              (std::vector<GameState>{GameState::FillGame, GameState::BoxPuz, GameState::Music}));
    EXPECT_EQ(FindMode(GameState::Menu), nullptr);
    EXPECT_EQ(FindMode(GameState::GameFinish), nullptr);
}

TEST(ModeTable, EachRowHasItsOwnWordAndARootThatHoldsItsGame) {
    GameRun run;
    run.Boot();
    std::set<std::string_view> words;
    for (const ModeRow& mode : ModeTable()) {
        SCOPED_TRACE(std::string(GameStateName(mode.state)));
        EXPECT_TRUE(words.insert(mode.unlockWord).second) << "a word used twice";
        ASSERT_TRUE(mode.startDialogue && mode.endDialogue && mode.tutorialPage &&
                    mode.handOverSettings && mode.startGame);
        const engine::Ref<engine::Object>& root = GE::I()->*mode.root;
        ASSERT_TRUE(root);
        EXPECT_FALSE(root->ActiveSelf()) << "a mode's root waits for its start";
        // The mode's game object stands under its root, named after its state's game.
        const std::string game = root->Name().substr(0, root->Name().size() - 4);
        EXPECT_NE(run.Find(root->Name() + "/" + game), nullptr) << root->Name();
    }
}

}  // namespace
}  // namespace lumo::test
