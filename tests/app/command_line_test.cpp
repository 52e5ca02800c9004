// The command line as a player or a test script uses it, run in-process.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <variant>

#include "app/app_options.h"
#include "app/app_run.h"
#include "tests/support/test_engine.h"

namespace {

using lumo::app::AppOptions;
using lumo::app::ParseExit;

// Builds an argv the way a shell would, with the program name first. The strings are taken by
// value because argv needs writable characters; the name must be inserted before the pointers are
// collected, since inserting moves the strings. The pointers last only until this returns.
std::variant<AppOptions, ParseExit> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "lumo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return lumo::app::ParseAppOptions(static_cast<int>(argv.size()), argv.data());
}

// Gives the exit code a process would have: the parser's own code when it ends the program early,
// otherwise the result of the run.
int RunLumo(const std::vector<std::string>& args) {
    auto parsed = Parse(args);
    if (auto* exit = std::get_if<ParseExit>(&parsed)) return exit->code;
    return lumo::app::RunApp(std::get<AppOptions>(parsed), "lumo");
}

TEST(CommandLine, OptionsParseAndBadOnesExitWithTwo) {
    auto ok = Parse({"--headless", "--seed", "7", "--frames", "10", "--size", "1000x1000"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(ok));
    const AppOptions& o = std::get<AppOptions>(ok);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_EQ(o.windowWidth, 1000);
    // No renderer was asked for, so this is the default.
    EXPECT_EQ(o.renderer, engine::platform::RendererChoice::Auto);
    for (const auto& [text, choice] : {std::pair{"auto", engine::platform::RendererChoice::Auto},
                                       std::pair{"gl", engine::platform::RendererChoice::Gl},
                                       std::pair{"cpu", engine::platform::RendererChoice::Cpu}}) {
        auto chosen = Parse({"--renderer", text});
        ASSERT_TRUE(std::holds_alternative<AppOptions>(chosen)) << text;
        EXPECT_EQ(std::get<AppOptions>(chosen).renderer, choice) << text;
    }
    // One bad option per run, so that no case hides another: an unknown name, text where a number
    // is needed, a malformed size, a negative duration, a size that is well formed but refused,
    // and a renderer outside the three choices.
    for (auto bad : std::vector<std::vector<std::string>>{{"--no-such-option"},
                                                          {"--seed", "many"},
                                                          {"--size", "big"},
                                                          {"--seconds", "-1"},
                                                          {"--size", "4x4"},
                                                          {"--renderer", "vulkan"}}) {
        auto r = Parse(bad);
        ASSERT_TRUE(std::holds_alternative<ParseExit>(r)) << bad[0];
        EXPECT_EQ(std::get<ParseExit>(r).code, 2);
    }
    auto help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<ParseExit>(help));
    EXPECT_EQ(std::get<ParseExit>(help).code, 0);
}

TEST(CommandLine, VersionPrintsTheProjectVersionAndExitsZero) {
    // The version is printed while the options are being parsed, so capturing has to start before
    // Parse and end before the text is compared.
    testing::internal::CaptureStdout();
    auto parsed = Parse({"--version"});
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(std::holds_alternative<ParseExit>(parsed));
    EXPECT_EQ(std::get<ParseExit>(parsed).code, 0);
    EXPECT_EQ(printed, "lumo " LUMO_PROJECT_VERSION "\n");
}

TEST(CommandLine, HeadlessRunForTwoSecondsWritesADumpAndExitsZero) {
    lumo::test::TempDir dir;
    std::string dump = (dir / "out.json").string();
    // The preferences path points into the temporary folder, which keeps the test's run apart from
    // the user's own file.
    ASSERT_EQ(RunLumo({"--headless", "--seconds", "2", "--dump", dump, "--prefs",
                       (dir / "p.json").string()}),
              0);
    std::ifstream in(dump);
    nlohmann::json j = nlohmann::json::parse(in);
    // Two seconds at 60 frames each make 120.
    EXPECT_EQ(j["frame"], 120);
    EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-9);
    EXPECT_TRUE(j["objects"].is_array());
}

TEST(CommandLine, ScriptsEndTheRunAndBadScriptsExitWithTwo) {
    lumo::test::TempDir dir;
    std::string prefs = (dir / "p.json").string();
    // The dump stands between two runs of 5 frames, so it must show frame 5 and not the 10 at
    // which the script ends.
    dir.Write("ok.txt", "frames 5\ndump " + (dir / "d.json").string() + "\nframes 5\n");
    EXPECT_EQ(RunLumo({"--headless", "--script", (dir / "ok.txt").string(), "--prefs", prefs}), 0);
    nlohmann::json j = nlohmann::json::parse(std::ifstream(dir / "d.json"));
    EXPECT_EQ(j["frame"], 5);

    // The first line is valid; one unknown command after it is enough to make the exit code 2.
    dir.Write("bad.txt", "frames 1\nfly away\n");
    EXPECT_EQ(RunLumo({"--headless", "--script", (dir / "bad.txt").string(), "--prefs", prefs}), 2);
    EXPECT_EQ(RunLumo({"--headless", "--script", (dir / "missing.txt").string(), "--prefs", prefs}),
              2);
    EXPECT_EQ(RunLumo({"--headless", "--prefs", prefs}), 2) << "nothing would end the run";
    EXPECT_EQ(RunLumo({"--headless", "--frames", "3", "--assets", (dir / "nonexistent").string(),
                       "--prefs", prefs}),
              2)
        << "a content folder that does not exist is an error, not an empty game";
    // A number that does not fit stops the run with 2 instead of stepping nothing.
    dir.Write("huge.txt", "frames 1e300\n");
    EXPECT_EQ(RunLumo({"--headless", "--script", (dir / "huge.txt").string(), "--prefs", prefs}),
              2);
    // A limit ends a script that runs longer.
    dir.Write("long.txt", "wait 100\ndump " + (dir / "never.json").string() + "\n");
    // The limit of 3 frames cuts the wait short, so the script's own dump is never reached. That
    // still counts as a normal end with code 0, and the file named by --dump is written with frame
    // 3.
    EXPECT_EQ(RunLumo({"--headless", "--frames", "3", "--script", (dir / "long.txt").string(),
                       "--dump", (dir / "end.json").string(), "--prefs", prefs}),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir / "never.json"));
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(dir / "end.json"))["frame"], 3);
}

}  // namespace
