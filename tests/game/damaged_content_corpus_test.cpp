// The damaged-content corpus: each folder under tests/fixtures/damaged holds one fault, laid over
// the two-level fill fixture (and links.txt: links made when the test runs, since a link out of
// the folder cannot travel in the repository). The game boots each into the menu, plays into the
// fill game, and the log names the file and the reason given in the folder's expect.txt.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/director/ge.h"
#include "game/menu/menu_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(LUMO_TEST_FIXTURES) / "damaged";

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> Faults() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The base content with the fault laid over it.
void LayOut(const std::string& fault, const fs::path& assets) {
    fs::copy(lumo::test::GameFixture("fill/two_levels"), assets, fs::copy_options::recursive);
    fs::copy(kCorpus / fault / "external", assets / "external",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const std::string& link : Lines(kCorpus / fault / "links.txt")) {
        const std::size_t arrow = link.find(" -> ");
        ASSERT_NE(arrow, std::string::npos) << link;
        const fs::path at = assets / "external" / link.substr(0, arrow);
        fs::create_directories(at.parent_path());
        fs::create_symlink(link.substr(arrow + 4), at);
    }
}

class DamagedContent : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedContent, BootsToTheMenuPlaysIntoTheFillGameAndNamesTheFault) {
    lumo::test::TempDir dir;
    LayOut(GetParam(), dir / "assets");
    lumo::SceneOptions options;
    options.firstMode = lumo::GameState::Menu;
    lumo::test::GameRun run(options, dir / "assets");
    run.Boot();
    ASSERT_NE(lumo::MenuUI::I(), nullptr);
    EXPECT_TRUE(lumo::MenuUI::I()->IsShown());

    run.Click("MenuUI/root/menus/m_btnStart");
    for (int i = 0; i < 40 && !run.Active("FillGameRoot"); ++i) {
        if (run.Active("TutorialUI"))
            run.Click("TutorialUI/root/bg/m_btnClose");
        else
            run.D().Click({640, 360});
        run.Seconds(0.3);
    }
    EXPECT_TRUE(run.Active("FillGameRoot")) << "the fill game started";
    if (lumo::test::GameRun::DialogueShown()) {
        EXPECT_TRUE(run.FinishDialogue());
    }
    run.Seconds(6);  // long enough for the level's first bubbles
    const std::vector<std::string> expected = Lines(kCorpus / GetParam() / "expect.txt");
    ASSERT_FALSE(expected.empty()) << "every fault says what the log must name";
    for (const std::string& line : expected) EXPECT_TRUE(run.LogHas(line)) << line;
    EXPECT_EQ(run.CountLog("routine failed"), 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedContent, ::testing::ValuesIn(Faults()),
                         [](const auto& info) { return info.param; });

}  // namespace
