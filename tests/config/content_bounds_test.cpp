// What one line, one file and one list of content may hold is bounded, and what is cut is
// logged: a damaged or hostile file costs a log line, not gigabytes or seconds of start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "game/config/dialogue_config.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/text_bounds.h"
#include "tests/support/game_run.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

TEST(CutLongLines, CutsOnlyOverlongLinesAtACharacterBoundaryAndNamesThem) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
        std::vector<int> cut;
    };
    const std::string limit(lumo::kMaxLineBytes, 'a');
    // 3-byte characters: the limit falls inside one, which is left out whole.
    std::string chinese;
    while (chinese.size() <= lumo::kMaxLineBytes) chinese += "\xE5\xA5\xBD";
    const std::size_t whole = lumo::kMaxLineBytes / 3 * 3;
    const Case cases[] = {
        {"short lines", "say a\r\nsay b\n\nsay c", "say a\r\nsay b\n\nsay c", {}},
        {"a line at the limit", limit + "\nx", limit + "\nx", {}},
        {"a line over the limit", "x\n" + limit + "bbb\ny", "x\n" + limit + "\ny", {2}},
        {"a character across the limit", chinese + "\n", chinese.substr(0, whole) + "\n", {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> cut;
        EXPECT_EQ(lumo::CutLongLines(c.text, [&](int line) { cut.push_back(line); }), c.expected)
            << c.what;
        EXPECT_EQ(cut, c.cut) << c.what;
    }
}

TEST(ContentBounds, TextFilesLargerThan8MegabytesAreRefusedWithTheReason) {
    lumo::test::TempDir dir;
    dir.Write("assets/big.txt", std::string((8u << 20) + 1, 'a'));
    dir.Write("assets/fits.txt", std::string(1000, 'a'));
    engine::Log log;
    log.SetCapture(true);
    const engine::ResourceLoader loader(dir / "assets", log);
    EXPECT_FALSE(loader.LoadText("big").has_value());
    EXPECT_TRUE(loader.LoadText("fits").has_value());
    EXPECT_EQ(std::count(log.Captured().begin(), log.Captured().end(),
                         "resource refused (text larger than 8 MB): big"),
              1);
}

// The small game's content plus a dialogue with a 1 MB line of spaces in one "say" and 1500
// fill levels: the line is cut to 64 KB and the levels to 1000, each with one log line.
TEST(ContentBounds, OverlongLinesAndListsAreCutAndLoggedAndTheGameStarts) {
    lumo::test::TempDir dir;
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(LUMO_TEST_FIXTURES) / "game", assets, fs::copy_options::recursive);
    dir.Write("assets/external/dialogues/long.txt",
              "name a\nsay " + std::string(1 << 20, ' ') + "x\nsay short\n");
    std::string settings = "dialogue_path = dialogues\n";
    for (int i = 0; i < 1500; ++i) settings += "fill_game.classes = levels/one\n";
    dir.Write("assets/external/configs/game_setting.txt", settings);
    dir.Write("assets/external/levels/one.txt", "1\n5\n\n\n\n\n\n\n11\n");

    lumo::test::GameRun run({}, assets);
    run.Boot();
    EXPECT_EQ(run.CountLog("script long line 2 cut to 65536 bytes"), 1);
    EXPECT_EQ(run.CountLog("fill_game.classes: 1500 levels, only the first 1000 are read"), 1);
    EXPECT_EQ(lumo::FillGameConfig::classes_text.size(), lumo::kMaxListEntries);
    const auto script = lumo::DialogueConfig::TryGetDialogue("long");
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->instructions.size(), 3u);
    EXPECT_LE(script->instructions[1].size(), lumo::kMaxLineBytes + 1);
    EXPECT_EQ(script->instructions[2].back(), "short") << "the lines after it are whole";
}

}  // namespace
