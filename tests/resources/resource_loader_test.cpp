/*
 * Checks how the loader turns a name and a kind into a file below one assets root, what it reads
 * from that file, and which log lines the call leaves. A shared fixture builds a small tree on
 * disk, and the tests add files and links to it before asking. Captured log lines are compared as
 * whole lists, so an extra, lost or reordered line fails a test just as a wrong result does. Names
 * that lead out of the root must read as missing and leave a refusal line. The last tests cover
 * the free functions that locate the running program and its assets folder.
 */
#include "engine/resources/resource_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/core/temp_folder.h"
#include "tests/support/param_names.h"

namespace {

namespace fs = std::filesystem;
using engine::KindLabel;
using engine::Log;
using engine::ResourceKind;
using engine::ResourceLoader;
using Lines = std::vector<std::string>;
using Texts = std::vector<std::pair<std::string, std::string>>;

// The expectations append the name as the log shows it, so this text must match the loader's
// message character for character, including the space at the end.
const std::string kRefused = "resource refused (outside the assets folder): ";

// An assets root with a folder beside it that no name may reach.
class ResourceLoaderTest : public testing::Test {
  protected:
    // Members are built in declaration order, so temp_, root_ and log_ exist before loader_ is
    // given them. The assets folder is made in the body, after the loader, so a loader has to work
    // with a root that appears later than itself.
    ResourceLoaderTest() : root_(temp_.Path() / "assets"), loader_(root_, log_) {
        log_.SetEcho(false);
        log_.SetCapture(true);
        fs::create_directories(root_);
        temp_.Write("assets/external/configs/game_setting.txt", "speed=3");
        temp_.Write("outside/secret.txt", "secret");
    }

    // Works on the path text without asking the file system, so a link in a found path shows under
    // its own name and not its target's.
    fs::path Rel(const fs::path& path) const { return path.lexically_relative(root_); }

    lumo_test::TempFolder temp_;
    fs::path root_;
    Log log_;
    ResourceLoader loader_;
};

TEST_F(ResourceLoaderTest, FindsANameWithoutItsExtension) {
    const auto found = loader_.Find("external/configs/game_setting", ResourceKind::Text);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(Rel(*found), "external/configs/game_setting.txt");
    EXPECT_EQ(loader_.Root(), root_);
    EXPECT_TRUE(log_.Captured().empty());  // Finding is not loading.
}

// One row of the table: the files to create below the assets folder, then the name to ask for and
// the path it should give, relative to the root.
struct PrecedenceCase {
    ResourceKind kind;
    std::vector<std::string> files;
    std::string name;
    std::string expected;  // Empty when nothing should be found.
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the row.
void PrintTo(const PrecedenceCase& c, std::ostream* out) {
    *out << c.name << " -> " << c.expected;
}

class ResourceLoaderPrecedence : public ResourceLoaderTest,
                                 public testing::WithParamInterface<PrecedenceCase> {};

TEST_P(ResourceLoaderPrecedence, FirstExtensionInTheListWins) {
    const PrecedenceCase& c = GetParam();
    // The files join the tree the fixture has already made. Each holds its own name as content,
    // which nothing here reads, since the result of Find is a path.
    for (const std::string& file : c.files) temp_.Write(fs::path("assets") / file, file);
    const auto found = loader_.Find(c.name, c.kind);
    if (c.expected.empty()) {
        EXPECT_FALSE(found.has_value());
    } else {
        // Stops the test before the next line dereferences an empty optional.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(Rel(*found), c.expected);
    }
}

// The files in a precedence row stand with the preferred extension last, so a loader that took the
// first file created would fail. With a.bytes, a.md and a.json present, Text gives a.json; with
// a.bytes and a.md, Bytes gives a.md.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResourceLoaderPrecedence,
    testing::Values(
        PrecedenceCase{
            ResourceKind::Text, {"a.bytes", "a.md", "a.csv", "a.json", "a.txt"}, "a", "a.txt"},
        PrecedenceCase{ResourceKind::Text, {"a.bytes", "a.md", "a.json"}, "a", "a.json"},
        PrecedenceCase{ResourceKind::Bytes, {"a.bytes", "a.md"}, "a", "a.md"},
        PrecedenceCase{ResourceKind::Bytes, {"a.bytes"}, "a", "a.bytes"},
        PrecedenceCase{ResourceKind::Image, {"p.jpeg", "p.jpg", "p.png"}, "p", "p.png"},
        PrecedenceCase{ResourceKind::Image, {"p.jpeg", "p.jpg"}, "p", "p.jpg"},
        PrecedenceCase{ResourceKind::Audio, {"s.ogg", "s.wav"}, "s", "s.wav"},
        PrecedenceCase{ResourceKind::Audio, {"s.ogg"}, "s", "s.ogg"},
        // A name that already carries one of the kind's extensions is taken
        // as written, even when a file with the preferred extension exists.
        PrecedenceCase{ResourceKind::Text, {"a.txt", "a.json"}, "a.json", "a.json"},
        PrecedenceCase{ResourceKind::Audio, {"s.wav", "s.ogg"}, "s.ogg", "s.ogg"},
        // Other dots are part of the name.
        PrecedenceCase{ResourceKind::Text, {"v1.2.txt"}, "v1.2", "v1.2.txt"},
        // Each kind looks only at its own extensions.
        PrecedenceCase{ResourceKind::Text, {"p.png"}, "p", ""},
        PrecedenceCase{ResourceKind::Image, {"a.txt"}, "a", ""},
        PrecedenceCase{ResourceKind::Image, {"a.txt"}, "a.txt", ""},
        // Extensions are matched exactly, so content behaves the same on
        // case-insensitive file systems.
        PrecedenceCase{ResourceKind::Text, {"a.TXT"}, "a", ""}),
    // "TextAFindsATxt", "ImageAFindsNothing".
    [](const testing::TestParamInfo<PrecedenceCase>& info) {
        // GoogleTest needs names that are unique within the suite and free of punctuation. The
        // files are not part of the name, so two rows with the same kind, name and expected path
        // would collide even if their files differ.
        const PrecedenceCase& c = info.param;
        return lumo::test::TestNameOf(KindLabel(c.kind)) + lumo::test::TestNameOf(c.name) +
               "Finds" + (c.expected.empty() ? "Nothing" : lumo::test::TestNameOf(c.expected));
    });

// Text prefers .txt, but dir.txt is a folder here. The search has to pass over it and go on to
// dir.json instead of stopping at the first name that exists.
TEST_F(ResourceLoaderTest, FolderNamedLikeAResourceIsNotOne) {
    fs::create_directories(root_ / "dir.txt");
    temp_.Write("assets/dir.json", "{}");
    const auto found = loader_.Find("dir", ResourceKind::Text);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(Rel(*found), "dir.json");
}

TEST_F(ResourceLoaderTest, LoadsTextsAndBytesAndLogsEachLoad) {
    // The length is given because the literal holds a zero byte; without it the string would end
    // after four bytes. The zero, the line ending and the byte 0xff would show any text conversion
    // on the way through LoadBytes.
    const std::string binary("\x89PNG\0\r\n\xff", 8);
    temp_.Write("assets/images/logo.png", binary);
    temp_.Write("assets/sounds/click.ogg", "OggS");
    // The three bytes are a UTF-8 byte order mark, which LoadText must drop. The literal works
    // because h is not a hex digit; a text starting with a to f would be swallowed by the last
    // escape.
    temp_.Write("assets/bom.txt", "\xEF\xBB\xBFhello");

    EXPECT_EQ(loader_.LoadText("external/configs/game_setting"), "speed=3");
    EXPECT_EQ(loader_.LoadText("bom"), "hello");
    // Without a kind the call uses Bytes, as the log line below shows, and that kind also finds a
    // .txt file.
    const auto bytes = loader_.LoadBytes("external/configs/game_setting");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'s', 'p', 'e', 'e', 'd', '=', '3'}));
    EXPECT_EQ(loader_.LoadBytes("images/logo", ResourceKind::Image),
              std::vector<std::uint8_t>(binary.begin(), binary.end()));
    EXPECT_EQ(loader_.LoadBytes("sounds/click", ResourceKind::Audio)->size(), 4u);

    // One line per load, in call order, with the name as it was asked for and not the file it led
    // to. LoadBytes puts the label of its kind in the brackets.
    EXPECT_EQ(
        log_.Captured(),
        (Lines{"load resource(text): external/configs/game_setting", "load resource(text): bom",
               "load resource(bytes): external/configs/game_setting",
               "load resource(image): images/logo", "load resource(audio): sounds/click"}));
}

// The load line is written whether or not a file turns up, so a missing resource can be traced in
// the log. Find adds no line, and a name that is merely missing is not reported as refused.
TEST_F(ResourceLoaderTest, MissingResourceReadsAsMissingAfterItsLoadLine) {
    EXPECT_EQ(loader_.LoadText("external/configs/nothing"), std::nullopt);
    EXPECT_EQ(loader_.LoadBytes("nothing/at/all", ResourceKind::Image), std::nullopt);
    EXPECT_EQ(loader_.Find("nothing", ResourceKind::Audio), std::nullopt);
    EXPECT_EQ(log_.Captured(), (Lines{"load resource(text): external/configs/nothing",
                                      "load resource(image): nothing/at/all"}));
}

// A root that does not exist is no error: a single load gives nullopt and a folder load gives an
// empty list.
TEST_F(ResourceLoaderTest, MissingRootReadsEverythingAsMissing) {
    ResourceLoader loader(temp_.Path() / "no-such-root", log_);
    EXPECT_EQ(loader.LoadText("external/configs/game_setting"), std::nullopt);
    EXPECT_TRUE(loader.LoadAllTexts("external").empty());
}

// The quiet variants differ from the normal ones in the load line alone. The log must still be
// empty after two successful reads, and then hold exactly the refusal.
TEST_F(ResourceLoaderTest, QuietLoadsReadTheSameWithoutTheLoadLine) {
    temp_.Write("assets/fonts/ui.bytes", "font");
    EXPECT_EQ(loader_.LoadTextQuiet("external/configs/game_setting"), "speed=3");
    EXPECT_EQ(loader_.LoadBytesQuiet("fonts/ui")->size(), 4u);
    EXPECT_TRUE(log_.Captured().empty());
    // Refusals are worth a line even from the engine's own loads.
    EXPECT_EQ(loader_.LoadBytesQuiet("../outside/secret"), std::nullopt);
    EXPECT_EQ(log_.Captured(), (Lines{kRefused + "../outside/secret"}));
}

// These labels appear inside the load lines and in the generated test names above, so changing one
// changes both.
TEST_F(ResourceLoaderTest, KindLabels) {
    EXPECT_EQ(KindLabel(ResourceKind::Text), "text");
    EXPECT_EQ(KindLabel(ResourceKind::Bytes), "bytes");
    EXPECT_EQ(KindLabel(ResourceKind::Image), "image");
    EXPECT_EQ(KindLabel(ResourceKind::Audio), "audio");
}

// Names are sorted as text, so c10 comes before c2 because '1' sorts before '2'. Of the two dup
// files the .txt one wins, and the name is listed once. The image, the file ending in .txt~, the
// file one folder deeper and the folder called folder.txt are left out.
TEST_F(ResourceLoaderTest, LoadAllTextsListsOneFolderSortedByName) {
    temp_.Write("assets/levels/c10.txt", "c10");
    temp_.Write("assets/levels/b.json", "b");
    temp_.Write("assets/levels/c2.csv", "c2");
    temp_.Write("assets/levels/a.md", "a");
    temp_.Write("assets/levels/dup.json", "dup json");
    temp_.Write("assets/levels/dup.txt", "dup txt");
    temp_.Write("assets/levels/picture.png", "not text");
    temp_.Write("assets/levels/notes.txt~", "backup");
    temp_.Write("assets/levels/deeper/hidden.txt", "not listed");
    fs::create_directories(root_ / "levels/folder.txt");

    EXPECT_EQ(loader_.LoadAllTexts("levels"),
              (Texts{{"a", "a"}, {"b", "b"}, {"c10", "c10"}, {"c2", "c2"}, {"dup", "dup txt"}}));
    // The whole folder costs one line, not one for each file read.
    EXPECT_EQ(log_.Captured(), (Lines{"load resources(text): levels"}));
}

// A path that names a file counts as a missing folder: the result is empty and no refusal is
// logged.
TEST_F(ResourceLoaderTest, LoadAllTextsOfAMissingFolderIsEmpty) {
    EXPECT_TRUE(loader_.LoadAllTexts("no/such/folder").empty());
    temp_.Write("assets/file.txt", "a file, not a folder");
    EXPECT_TRUE(loader_.LoadAllTexts("file.txt").empty());
    EXPECT_EQ(log_.Captured(),
              (Lines{"load resources(text): no/such/folder", "load resources(text): file.txt"}));
}

// The check applies to each entry by where its link leads. The link out of the root is skipped
// with a refusal that shows the file name with its extension, while the rest of the folder still
// loads. The link that stays inside is listed under its own name, alias.
TEST_F(ResourceLoaderTest, LoadAllTextsSkipsLinksThatLeaveTheRoot) {
    temp_.Write("assets/levels/one.txt", "1");
    fs::create_symlink(temp_.Path() / "outside/secret.txt", root_ / "levels/leak.txt");
    fs::create_symlink(root_ / "external/configs/game_setting.txt", root_ / "levels/alias.txt");
    EXPECT_EQ(loader_.LoadAllTexts("levels"), (Texts{{"alias", "speed=3"}, {"one", "1"}}));
    EXPECT_EQ(log_.Captured(),
              (Lines{"load resources(text): levels", kRefused + "levels/leak.txt"}));
}

// A folder can lead outside by its spelling or through a link, and both end alike: the load line,
// one refusal, and an empty list although outside/ holds a text file.
TEST_F(ResourceLoaderTest, LoadAllTextsRefusesAFolderOutsideTheRoot) {
    EXPECT_TRUE(loader_.LoadAllTexts("../outside").empty());
    fs::create_directory_symlink(temp_.Path() / "outside", root_ / "elsewhere");
    EXPECT_TRUE(loader_.LoadAllTexts("elsewhere").empty());
    EXPECT_EQ(log_.Captured(), (Lines{"load resources(text): ../outside", kRefused + "../outside",
                                      "load resources(text): elsewhere", kRefused + "elsewhere"}));
}

struct RefusedCase {
    // Used unchanged as the test name, so it must be unique among the rows and made of letters and
    // digits.
    std::string label;
    std::string name;
    std::string shown;  // The name as the log line shows it.
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.label;
}

class ResourceLoaderRefusal : public ResourceLoaderTest,
                              public testing::WithParamInterface<RefusedCase> {
  protected:
    ResourceLoaderRefusal() {
        // Targets exist wherever a mistaken loader might look, so a refusal
        // cannot pass merely because a file happened to be missing.
        fs::create_symlink(temp_.Path() / "outside/secret.txt", root_ / "escape.txt");
        fs::create_directory_symlink(temp_.Path() / "outside", root_ / "linked");
        // This folder's path starts with the same characters as the root's. A plain comparison of
        // string prefixes would take assets-other/x.txt for a file below assets.
        temp_.Write("assets-other/x.txt", "sibling");
        fs::create_symlink(temp_.Path() / "assets-other/x.txt", root_ / "sibling.txt");
        // Gives the names that point back inside a real target, so external/../external/x is
        // refused for its dots and not for lack of a file.
        temp_.Write("assets/external/x.txt", "inside");
    }
};

TEST_P(ResourceLoaderRefusal, ReadsAsMissingWithOneRefusalLine) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(loader_.Find(c.name, ResourceKind::Text), std::nullopt);
    EXPECT_EQ(log_.Captured(), (Lines{kRefused + c.shown}));
    // Find and LoadText are checked apart. Without this the refusal from Find would still stand at
    // the front of the second list.
    log_.ClearCaptured();
    EXPECT_EQ(loader_.LoadText(c.name), std::nullopt);
    EXPECT_EQ(log_.Captured(), (Lines{"load resource(text): " + c.shown, kRefused + c.shown}));
}

// Spelling alone is enough to refuse a name: an empty one, an absolute one, or one with "..", a
// backslash or a zero byte. The NulByte row needs its length of 15 to keep what follows the zero;
// cut there, the name would be external/x, which exists. The last three rows look harmless and are
// refused for where their links lead.
INSTANTIATE_TEST_SUITE_P(
    Names, ResourceLoaderRefusal,
    testing::Values(
        RefusedCase{"Empty", "", ""}, RefusedCase{"Absolute", "/ABSOLUTE", "/ABSOLUTE"},
        RefusedCase{"DotDotAtStart", "../outside/secret", "../outside/secret"},
        RefusedCase{"DotDotInMiddle", "external/../../outside/secret",
                    "external/../../outside/secret"},
        RefusedCase{"DotDotStayingInside", "external/../external/x", "external/../external/x"},
        RefusedCase{"DotDotsAtEnd", "a/../..", "a/../.."}, RefusedCase{"OnlyDotDot", "..", ".."},
        RefusedCase{"Backslashes", "..\\outside\\secret", "..\\outside\\secret"},
        RefusedCase{"BackslashInside", "external\\x", "external\\x"},
        RefusedCase{"NulByte", std::string("external/x\0../y", 15), "external/x\\x00../y"},
        RefusedCase{"LinkOut", "escape", "escape"},
        RefusedCase{"ThroughLinkedFolder", "linked/secret", "linked/secret"},
        RefusedCase{"LinkToSiblingWithSamePrefix", "sibling", "sibling"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.label; });

// "/ABSOLUTE" above stands for the outside file's real absolute path, which
// only exists once the fixture has made it.
TEST_F(ResourceLoaderTest, RefusesTheAbsolutePathOfAnExistingFile) {
    const std::string name = (temp_.Path() / "outside/secret").string();
    EXPECT_EQ(loader_.LoadText(name), std::nullopt);
    EXPECT_EQ(log_.Captured(), (Lines{"load resource(text): " + name, kRefused + name}));
}

TEST_F(ResourceLoaderTest, FollowsLinksThatStayInsideTheRoot) {
    // The log lines below keep the names as asked, not the targets of the links.
    fs::create_symlink(root_ / "external/configs/game_setting.txt", root_ / "alias.txt");
    fs::create_directory_symlink(root_ / "external", root_ / "shortcut");
    EXPECT_EQ(loader_.LoadText("alias"), "speed=3");
    EXPECT_EQ(loader_.LoadText("shortcut/configs/game_setting"), "speed=3");
    EXPECT_EQ(log_.Captured(), (Lines{"load resource(text): alias",
                                      "load resource(text): shortcut/configs/game_setting"}));
}

// The file resolves to a path below assets, while this loader's root is spelled assets-link.
// Comparing the two without resolving the root as well would refuse every file in it.
TEST_F(ResourceLoaderTest, RootReachedThroughALinkStillHoldsItsFiles) {
    fs::create_directory_symlink(root_, temp_.Path() / "assets-link");
    ResourceLoader loader(temp_.Path() / "assets-link", log_);
    EXPECT_EQ(loader.LoadText("external/configs/game_setting"), "speed=3");
    EXPECT_EQ(loader.LoadAllTexts("external/configs"), (Texts{{"game_setting", "speed=3"}}));
}

// A single dot, a doubled slash and a written extension do not change which file is meant, unlike
// "..", which is refused even when it stays inside.
TEST_F(ResourceLoaderTest, HarmlessSpellingsOfAnInsideNameAreAccepted) {
    EXPECT_EQ(loader_.LoadText("./external/configs/game_setting"), "speed=3");
    EXPECT_EQ(loader_.LoadText("external//configs/game_setting"), "speed=3");
    EXPECT_EQ(loader_.LoadText("external/configs/game_setting.txt"), "speed=3");
}

// The argument differs from the real file name on purpose, so an answer built from it would fail.
// The test depends on its own binary being called lumo_tests.
TEST(RunningExecutable, IsTheProgramsOwnFileNotWhatArgvZeroClaims) {
    const fs::path self = engine::RunningExecutable("lumo");
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename(), "lumo_tests");
    EXPECT_TRUE(fs::is_regular_file(self));
}

class FindBundledAssetsTest : public testing::Test {
  protected:
    // The data folder is given relative to the folder of the executable: from usr/bin,
    // ../share/lumo leads to usr/share/lumo. The tests compare whole paths, so the result must
    // come back without the "..".
    fs::path Find() { return engine::FindBundledAssets(exe_, "../share/lumo", source_); }

    lumo_test::TempFolder temp_;
    // The program file is not created in these tests; its path is just the starting point for the
    // search. temp_ must be declared first, since both paths are built from it.
    fs::path exe_ = temp_.Path() / "usr/bin/lumo";
    fs::path source_ = temp_.Path() / "src";
};

// All three candidates exist, so the order of the search alone decides.
TEST_F(FindBundledAssetsTest, PrefersTheInstalledDataFolder) {
    fs::create_directories(temp_.Path() / "usr/share/lumo");
    fs::create_directories(temp_.Path() / "usr/bin/assets");
    fs::create_directories(source_ / "assets");
    EXPECT_EQ(Find(), temp_.Path() / "usr/share/lumo");
}

TEST_F(FindBundledAssetsTest, ThenBesideTheExecutableThenTheSourceTree) {
    fs::create_directories(source_ / "assets");
    EXPECT_EQ(Find(), source_ / "assets");
    // Added between two calls on the same fixture, so the second call must look at the disk again
    // and prefer the new folder to the source tree.
    fs::create_directories(temp_.Path() / "usr/bin/assets");
    EXPECT_EQ(Find(), temp_.Path() / "usr/bin/assets");
}

// Files stand where two of the folders would be, and the source tree does not exist. A check for
// mere existence would return one of the files. The second call passes no source folder and must
// also give an empty path.
TEST_F(FindBundledAssetsTest, EmptyWhenThereIsNone) {
    temp_.Write("usr/share/lumo", "a file, not a folder");
    temp_.Write("usr/bin/assets", "a file, not a folder");
    EXPECT_EQ(Find(), fs::path());
    EXPECT_EQ(engine::FindBundledAssets(exe_, "../share/lumo", fs::path()), fs::path());
}

}  // namespace
