// The input-script language of the driver.

#include <gtest/gtest.h>

#include "engine/driver/input_script.h"

namespace {

using K = engine::ScriptCommand::Kind;

// Parses one script holding the commands in their different forms, then checks the order of the
// kinds and the fields a command fills. Comments and blank lines yield no command, and a trailing
// comment or a carriage return does not disturb the arguments before it.
TEST(InputScript, ParsesEveryCommandAndIgnoresCommentsAndBlankLines) {
    auto r = engine::ParseInputScript(
        "# a comment\n"
        "wait 0.5\n"
        "\n"
        "frames 3   # trailing comment\r\n"
        "key Space\n"
        "down LeftCtrl\n"
        "up LeftCtrl\n"
        "click 100 200.5\n"
        "click MenuUI/root/menus/m_btnStart\n"
        "rclick 1 2\n"
        "tap FillGame/board/cell_3\n"
        "wheel -2\n"
        "move 5 6\n"
        "dump out.json\n"
        "screenshot shot.png\n"
        "quit\n");
    ASSERT_FALSE(r.error) << *r.error;
    std::vector<K> kinds;
    for (auto& c : r.commands) kinds.push_back(c.kind);
    // Click stands twice because a point and an object path give the same kind; hasPoint tells
    // them apart.
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Key, K::Down, K::Up, K::Click, K::Click,
                                     K::RightClick, K::Tap, K::Wheel, K::Move, K::Dump,
                                     K::Screenshot, K::Quit}));
    EXPECT_DOUBLE_EQ(r.commands[0].number, 0.5);
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_TRUE(r.commands[5].hasPoint);
    EXPECT_FLOAT_EQ(r.commands[5].y, 200.5f);
    // With a path, the target is in text and there is no point to read.
    EXPECT_FALSE(r.commands[6].hasPoint);
    EXPECT_EQ(r.commands[6].text, "MenuUI/root/menus/m_btnStart");
    EXPECT_DOUBLE_EQ(r.commands[9].number, -2);
}

// An error discards the whole script: in the first case the valid wait before the unknown jump is
// not returned either.
TEST(InputScript, ABadLineStopsTheScriptWithAnErrorNamingIt) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"Wait 1\n", "line 1: unknown command 'Wait'"},
        {"key Hyper\n", "line 1: unknown key 'Hyper'"},
        {"frames -1\n", "line 1: frames takes a whole number from 0 to 5184000, not '-1'"},
        // Numbers that do not fit used to step no frames (or never end) and exit with 0.
        {"frames 1e300\n", "line 1: frames takes a whole number from 0 to 5184000, not '1e300'"},
        {"frames 3000000000\n",
         "line 1: frames takes a whole number from 0 to 5184000, not '3000000000'"},
        {"frames 2.5\n", "line 1: frames takes a whole number from 0 to 5184000, not '2.5'"},
        {"frames nan\n", "line 1: bad number 'nan'"},
        {"frames inf\n", "line 1: bad number 'inf'"},
        {"wait 1\nwait inf\n", "line 2: bad number 'inf'"},
        {"wait 1e9\n", "line 1: wait takes 0 to 86400 seconds, not '1e9'"},
        {"wheel -1e6\n", "line 1: wheel takes -1000 to 1000, not '-1e6'"},
        {"click 1e39 5\n", "line 1: bad coordinates"},
        {"move nan 5\n", "line 1: bad coordinates"},
        {"wait soon\n", "line 1: bad number 'soon'"},
        {"frames\n", "line 1: frames takes one number"},
        {"click 1\n\n\nclick 1 2 3\n", "line 4: click takes X Y or an object path"},
        {"move here\n", "line 1: move takes X Y"},
        {"quit now\n", "line 1: quit takes nothing"},
        {"dump\n", "line 1: dump takes one file name"},
    };
    for (const Case& c : cases) {
        auto r = engine::ParseInputScript(c.script);
        // Must stop the test here, since the next line dereferences the error.
        ASSERT_TRUE(r.error) << c.script;
        EXPECT_EQ(*r.error, c.error);
        EXPECT_TRUE(r.commands.empty());
    }
}

}  // namespace
