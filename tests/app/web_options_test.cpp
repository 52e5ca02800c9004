/*
 * Checks how a page's query string, together with a touch-device flag, turns into scene options
 * and a list of problems. Each table row goes through the parser once and is compared field by
 * field. The table only counts problems, so a separate test pins the wording of one message.
 */
#include "app/web_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using lumo::GameState;
using lumo::app::ParseWebOptions;

struct QueryCase {
    std::string query;
    bool touchDevice;
    GameState firstMode;
    bool cheat;
    bool mobileInput;
    std::size_t problems;
};

// GoogleTest finds this by argument-dependent lookup and shows it for a failing row, in place of
// the struct's raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << "query \"" << c.query << "\"" << (c.touchDevice ? " on a touch device" : "");
}

class WebOptionsTest : public testing::TestWithParam<QueryCase> {};

TEST_P(WebOptionsTest, ReadsTheQuery) {
    const QueryCase& c = GetParam();
    const lumo::app::WebOptions o = ParseWebOptions(c.query, c.touchDevice);
    EXPECT_EQ(o.scene.firstMode, c.firstMode);
    EXPECT_EQ(o.scene.cheat, c.cheat);
    EXPECT_EQ(o.scene.mobileInput, c.mobileInput);
    EXPECT_EQ(o.problems.size(), c.problems);
}

// The touch flag is only a default for mobileInput: an empty query keeps it, mobile-input=0
// overrides it. A leading question mark is optional, and of two cheat values the last wins. %46 is
// the escape for F, so %46illGame reads as FillGame, while fillgame is refused because case
// matters.
INSTANTIATE_TEST_SUITE_P(
    Queries, WebOptionsTest,
    testing::Values(
        QueryCase{"", false, GameState::Menu, false, false, 0},
        QueryCase{"", true, GameState::Menu, false, true, 0},
        QueryCase{"?first-mode=FillGame&cheat", false, GameState::FillGame, true, false, 0},
        QueryCase{"first-mode=BoxPuz&mobile-input", false, GameState::BoxPuz, false, true, 0},
        QueryCase{"mobile-input=0", true, GameState::Menu, false, false, 0},
        QueryCase{"cheat=1&cheat=0", false, GameState::Menu, false, false, 0},
        QueryCase{"first-mode=%46illGame", false, GameState::FillGame, false, false, 0},
        QueryCase{"&&cheat=true&", false, GameState::Menu, true, false, 0},
        // Unknown and malformed parts are named and passed over.
        QueryCase{"first-mode=fillgame", false, GameState::Menu, false, false, 1},
        QueryCase{"first-mode", false, GameState::Menu, false, false, 1},
        QueryCase{"cheat=maybe&seed=3", false, GameState::Menu, false, false, 2},
        QueryCase{"first-mode=Music%", false, GameState::Menu, false, false, 1}));

TEST(WebOptionsProblems, NameThePartThatWasIgnored) {
    const lumo::app::WebOptions o = ParseWebOptions("cheat&volume=2", false);
    EXPECT_EQ(o.problems,
              (std::vector<std::string>{"page option volume=2 ignored: unknown option"}));
    EXPECT_TRUE(o.scene.cheat);
}

}  // namespace
