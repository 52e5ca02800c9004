// The content checker over a folder of broken content with one fault per file: its whole listing
// is compared with the expected one, so a changed message or a lost finding is a visible change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/test_engine.h"
#include "tools/check/content.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

const std::filesystem::path kFixtures = LUMO_TEST_FIXTURES;

// Reads in binary so the listing is compared byte for byte. A file that cannot be opened gives an
// empty string, not an error, so callers must check for that.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own fill palette unless another is given.
std::vector<Diagnostic> Check(const std::filesystem::path& folder,
                              std::vector<engine::Color> fillPalette = {}) {
    // Declared before the content, which reports into it, so it outlives the content. The findings
    // are sorted only after all passes have run.
    Diagnostics found;
    // A limit no tiny fixture level comes near, so a loaded machine cannot turn a proof into "not
    // proven".
    Content content(folder, found,
                    {.solveLimitSeconds = 600,
                     .fallbackFont = lumo::test::BundledFontFile(),
                     .fillPalette = std::move(fillPalette)});
    CheckAll(content);
    return found.Sorted();
}

TEST(ContentChecker, ListsEveryFaultOfTheBrokenFolderAsExpected) {
    const std::string expected = ReadFile(kFixtures / "check/broken.expected");
    // Without this, a missing expected file would show up as a confusing mismatch against empty
    // text.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FormatText(Check(kFixtures / "check/broken")), expected);
}

TEST(ContentChecker, JsonHoldsTheSameFindings) {
    const auto found = Check(kFixtures / "check/broken");
    const auto json = nlohmann::json::parse(FormatJson(found));
    // The equal sizes cover the list as a whole, and only the first entry is compared field by
    // field. That entry must be an error, so a new fixture fault that sorts first as a warning
    // would break the last line.
    ASSERT_EQ(json.size(), found.size());
    EXPECT_EQ(json[0]["file"], found[0].file);
    EXPECT_EQ(json[0]["line"], found[0].line);
    EXPECT_EQ(json[0]["severity"], "error");
}

TEST(ContentChecker, BundledContentHasNoError) {
    // Warnings are allowed in the shipped content; each error is printed with its file, line and
    // reason.
    for (const Diagnostic& d : Check(std::filesystem::path(LUMO_SOURCE_DIR) / "assets"))
        EXPECT_NE(d.severity, Severity::Error) << d.file << ":" << d.line << ": " << d.reason;
}

// Fixture levels offer colours 1 and 2 (fill_a) and 1, 2 and 3 (fill_b); in this palette 2 and 3
// are one colour and 1 and 2 differ by hue alone.
TEST(ContentChecker, ColoursALevelOffersMustStayApartUnderEveryVision) {
    // The position in the list is the colour number, so black fills place 0 and the colours under
    // test start at 1.
    const std::vector<engine::Color> palette = {
        engine::Color::Black(), engine::Color::Hex(0xd16415), engine::Color::Hex(0x838605),
        engine::Color::Hex(0x838605)};
    std::vector<std::string> found;
    // Keeps only the findings about colour distance, as the same run may report other things about
    // the folder. The text from the first " (" on is cut off, so the expected lines need not
    // repeat that detail.
    for (const Diagnostic& d : Check(kFixtures / "fill/two_levels", palette))
        if (d.reason.find("apart in") != std::string::npos)
            found.push_back(d.file + ": " + d.reason.substr(0, d.reason.find(" (")));
    std::sort(found.begin(), found.end());
    // Pairs 1-2 and 1-3 fail in protan, deutan and greyscale but not in ordinary or tritan vision;
    // the identical pair 2-3 fails in all five. That gives 3 lines for fill_a and 3 + 3 + 5 = 11
    // for fill_b. Both lists are sorted as plain text, so the order written here does not matter.
    std::vector<std::string> expected = {
        "external/levels/fill_a.txt: colours 1 and 2 are only ΔE 6.1 apart in protan vision",
        "external/levels/fill_a.txt: colours 1 and 2 are only ΔE 7.0 apart in deutan vision",
        "external/levels/fill_a.txt: colours 1 and 2 are only ΔE 0.9 apart in greyscale",
        "external/levels/fill_b.txt: colours 1 and 2 are only ΔE 6.1 apart in protan vision",
        "external/levels/fill_b.txt: colours 1 and 3 are only ΔE 6.1 apart in protan vision",
        "external/levels/fill_b.txt: colours 1 and 2 are only ΔE 7.0 apart in deutan vision",
        "external/levels/fill_b.txt: colours 1 and 3 are only ΔE 7.0 apart in deutan vision",
        "external/levels/fill_b.txt: colours 1 and 2 are only ΔE 0.9 apart in greyscale",
        "external/levels/fill_b.txt: colours 1 and 3 are only ΔE 0.9 apart in greyscale",
        "external/levels/fill_b.txt: colours 2 and 3 are only ΔE 0.0 apart in ordinary vision",
        "external/levels/fill_b.txt: colours 2 and 3 are only ΔE 0.0 apart in protan vision",
        "external/levels/fill_b.txt: colours 2 and 3 are only ΔE 0.0 apart in deutan vision",
        "external/levels/fill_b.txt: colours 2 and 3 are only ΔE 0.0 apart in tritan vision",
        "external/levels/fill_b.txt: colours 2 and 3 are only ΔE 0.0 apart in greyscale",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// Runs the real checker program through the shell with its output discarded and returns its exit
// code. system() gives a wait status, which must be unpacked first; an abnormal end becomes -1,
// which matches none of the codes expected below.
int RunChecker(const std::string& arguments) {
    const int status = std::system(
        (std::string(LUMO_CHECK_BINARY) + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Three outcomes are told apart: 1 when the content has errors, 2 when the folder cannot be read,
// and 0 for the shipped content.
TEST(ContentChecker, ExitCodeSaysErrorsOrAnUnreadableFolder) {
    EXPECT_EQ(RunChecker("--assets " + (kFixtures / "check/broken").string()), 1);
    EXPECT_EQ(RunChecker("--assets " + (kFixtures / "check/no_such_folder").string()), 2);
    EXPECT_EQ(
        RunChecker("--assets " + (std::filesystem::path(LUMO_SOURCE_DIR) / "assets").string()), 0);
}

// Five entries go in and four come out. The two "nine" errors are the same in every field and
// become one, while the two "two" entries differ in severity, so both stay, the error first
// although it was added later. The totals are counted after repeats are dropped: 2 errors, not 3.
TEST(Diagnostics, SortsByFileAndLineAndDropsRepeats) {
    Diagnostics d;
    d.Warning("b.txt", 1, "late file");
    d.Error("a.txt", 9, "nine");
    d.Warning("a.txt", 2, "two");
    d.Error("a.txt", 2, "two");
    d.Error("a.txt", 9, "nine");
    EXPECT_EQ(FormatText(d.Sorted()),
              "a.txt:2: error: two\n"
              "a.txt:2: warning: two\n"
              "a.txt:9: error: nine\n"
              "b.txt:1: warning: late file\n"
              "2 errors, 2 warnings\n");
}

}  // namespace
}  // namespace lumo::check
