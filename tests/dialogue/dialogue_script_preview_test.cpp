// The developer harness that plays one script on its own.

#include <gtest/gtest.h>

#include <vector>

#include "game/dialogue/dialogue_script_preview.h"
#include "tests/config/config_test_support.h"
#include "tests/support/test_engine.h"

namespace {

// Builds a scene holding one harness component, replaces its play callback with one that copies
// the instructions, and compares the copy with the parsed data. The asset name and callback are
// set before EndBuild, by whose end the script is parsed; the callback runs in the following step.
TEST(DialogueTestHarness, ParsesItsScriptWhenCreatedAndPlaysItWhenStarted) {
    std::vector<lumo::ScriptInstruction> played;
    lumo::test::TestEngine t(lumo::test::ConfigFixture("complete"));
    t.scene().BeginBuild();
    auto* harness = t.scene().CreateObject("DialogueTest")->AddComponent<lumo::DialogueTest>();
    harness->dialogueAsset = "external/dialogues/start";
    harness->play = [&played](const lumo::DialogueData& d) { played = d.instructions; };
    t.scene().EndBuild();
    EXPECT_EQ(harness->data.instructions.size(), 3u) << "parsed on creation";
    EXPECT_TRUE(played.empty()) << "not played before it starts";
    t.Step();
    EXPECT_EQ(played, harness->data.instructions);
    // at() throws on a script that is too short, where plain indexing would read out of bounds.
    EXPECT_EQ(played.at(2), (lumo::ScriptInstruction{"say", "你好，世界。"}));
}

}  // namespace
