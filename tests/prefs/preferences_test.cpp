/*
 * Drives a Preferences store against real files in a temporary folder and checks the values held,
 * the lines logged and the bytes on disk. Most round trips set values, call Save and read the file
 * back through a second store, because the first would still answer from memory. The damage cases
 * go the other way: content is written first, then Load has to report what it kept, what it
 * dropped and where the file was copied. The stores share one captured log, so comparing the whole
 * capture also proves that nothing else was reported. The default path tests at the end touch no
 * file and map two environment values to a path.
 */
#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/core/temp_folder.h"
#include "tests/support/param_names.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Preferences;
using Lines = std::vector<std::string>;

// Gives each test its own folder, log and store. Nothing is loaded or created up front, so a test
// that needs a file writes one or saves first.
class PreferencesTest : public testing::Test {
  protected:
    // Capture has to be on before a test acts, because many tests compare the complete list of
    // captured lines, including the empty list.
    PreferencesTest() {
        log_.SetEcho(false);
        log_.SetCapture(true);
    }

    // A second store on the same file, as the next start of the game sees it.
    Preferences Reopened() {
        // The second store writes to the same log_, so a complaint while reading the file back
        // shows up in the test's own capture. Values set on prefs_ but not saved are absent here.
        Preferences again(file_, log_);
        again.Load();
        return again;
    }

    // Looks at the path itself instead of following it, so a dangling link left there would count
    // as a leftover too. With the error code a failed lookup gives false instead of throwing.
    bool TempFileLeft() const {
        std::error_code error;
        return fs::exists(fs::symlink_status(Preferences::TempPathFor(file_), error));
    }

    // The order of these members matters: file_ is built from temp_, and prefs_ from file_ and
    // log_. Destruction runs backwards, so the store is gone before its log and folder.
    lumo_test::TempFolder temp_;
    // Two folder levels lie between the temporary folder and the file. They do not exist at the
    // start, which the test for creating the folder relies on.
    fs::path file_ = temp_.Path() / "data/lumo/preferences.json";
    Log log_;
    Preferences prefs_{file_, log_};
};

// A missing file is the normal state at a first start, so it must not be reported as damage.
// Getters without a fallback argument give 0 or an empty text.
TEST_F(PreferencesTest, MissingFileReadsEmptyWithoutAWord) {
    prefs_.Load();
    EXPECT_FALSE(prefs_.HasKey("volume"));
    EXPECT_EQ(prefs_.GetFloat("volume"), 0.0f);
    EXPECT_EQ(prefs_.GetFloat("volume", 0.8f), 0.8f);
    EXPECT_EQ(prefs_.GetString("name"), "");
    EXPECT_EQ(prefs_.GetString("name", "Lumo"), "Lumo");
    EXPECT_TRUE(log_.Captured().empty());
}

// Built up rather than written "f" + std::to_string(i), which GCC 12 at -O3 flags with a false
// -Wrestrict warning.
std::string FloatKey(std::size_t i) {
    std::string key = "f";
    key += std::to_string(i);
    return key;
}

TEST_F(PreferencesTest, FloatsRoundTripExactly) {
    // The list goes to the edges of what a finite float can hold: the largest magnitudes of both
    // signs, the smallest normal number and the smallest denormal. A value such as 0.1f, which has
    // no exact binary form, shows whether enough digits are written.
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       1.0f,
                                       -1.5f,
                                       0.1f,
                                       1e-30f,
                                       FLT_MIN,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       3.14159265f,
                                       std::numeric_limits<float>::denorm_min()};
    for (std::size_t i = 0; i < values.size(); ++i) prefs_.SetFloat(FloatKey(i), values[i]);
    ASSERT_TRUE(prefs_.Save());
    const Preferences again = Reopened();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = FloatKey(i);
        ASSERT_TRUE(again.HasKey(key)) << key;
        // 42 is not among the values, so an entry that fails to read cannot pass by returning its
        // fallback.
        EXPECT_EQ(again.GetFloat(key, 42.0f), values[i]) << key;
        // The comparison above cannot tell 0.0f from -0.0f, as they compare equal. The sign bit
        // does.
        EXPECT_EQ(std::signbit(again.GetFloat(key, 42.0f)), std::signbit(values[i])) << key;
    }
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(PreferencesTest, TextsWithAnyCharactersRoundTrip) {
    // The texts contain characters that mean something to JSON or to line-based formats. The one
    // with control characters needs its explicit length of 13: built from the literal alone it
    // would end at the NUL, after 7 characters. An empty text and an empty key are ordinary
    // entries as well.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"hash", "# not a comment"},
        {"lines", "first\nsecond\r\nthird"},
        {"quotes", "\"quoted\" and 'single' and \\backslash\\"},
        {"chinese", "第一章：光 🌙"},
        {"empty", ""},
        {"json", "{\"version\":2,\"floats\":[]}"},
        {"controls", std::string("tab\tnul\0bell\a", 13)},
        {"key with = and : and #", "value"},
        {"", "empty key"},
    };
    for (const auto& [key, value] : entries) prefs_.SetString(key, value);
    ASSERT_TRUE(prefs_.Save());
    const Preferences again = Reopened();
    for (const auto& [key, value] : entries) {
        ASSERT_TRUE(again.HasKey(key)) << key;
        // The fallback keeps the stored empty text apart from a missing one: for the key "empty"
        // the result has to be "", not "fallback".
        EXPECT_EQ(again.GetString(key, "fallback"), value) << key;
    }
    EXPECT_TRUE(log_.Captured().empty());
}

// Setting a key under one type removes it from the other, in both directions. Reading it as the
// wrong type gives the fallback, with no conversion: 2.5 does not come back as the text "2.5".
TEST_F(PreferencesTest, AKeyHoldsOneTypeAtATime) {
    prefs_.SetFloat("k", 2.5f);
    EXPECT_EQ(prefs_.GetString("k", "fallback"), "fallback");
    prefs_.SetString("k", "text");
    EXPECT_EQ(prefs_.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs_.GetString("k"), "text");
    prefs_.SetFloat("k", 4.0f);
    EXPECT_EQ(prefs_.GetString("k", "fallback"), "fallback");
    ASSERT_TRUE(prefs_.Save());
    // If the save still wrote the old text next to the number, this read would find the key under
    // both types, which Load treats as damage.
    const Preferences again = Reopened();
    EXPECT_EQ(again.GetFloat("k"), 4.0f);
    EXPECT_EQ(again.GetString("k", "fallback"), "fallback");
}

TEST_F(PreferencesTest, DeletingKeys) {
    prefs_.SetFloat("a", 1.0f);
    prefs_.SetString("b", "x");
    prefs_.SetString("c", "y");
    prefs_.DeleteKey("a");
    // Deleting a key that is not held is allowed and leaves the others alone.
    prefs_.DeleteKey("not there");
    EXPECT_FALSE(prefs_.HasKey("a"));
    EXPECT_TRUE(prefs_.HasKey("b"));
    ASSERT_TRUE(prefs_.Save());
    EXPECT_FALSE(Reopened().HasKey("a"));
    EXPECT_TRUE(Reopened().HasKey("c"));
    prefs_.DeleteAll();
    EXPECT_FALSE(prefs_.HasKey("b"));
    EXPECT_FALSE(prefs_.HasKey("c"));
    // Deleting changes what is held in memory, so it takes another save before a reopened store
    // stops seeing "c".
    ASSERT_TRUE(prefs_.Save());
    EXPECT_FALSE(Reopened().HasKey("c"));
}

// Load starts from nothing instead of merging: a value set since the last save is lost when the
// file is read again.
TEST_F(PreferencesTest, LoadReplacesWhatWasHeld) {
    prefs_.SetFloat("saved", 1.0f);
    ASSERT_TRUE(prefs_.Save());
    prefs_.SetFloat("unsaved", 2.0f);
    prefs_.Load();
    EXPECT_TRUE(prefs_.HasKey("saved"));
    EXPECT_FALSE(prefs_.HasKey("unsaved"));
}

// JSON has no way to write NaN or infinity, so SetFloat refuses them before they can reach the
// file. A refused value leaves the key as it was: "volume" stays 0.5 and "other" is never created.
TEST_F(PreferencesTest, NonFiniteFloatsAreNotStored) {
    prefs_.SetFloat("volume", 0.5f);
    prefs_.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    prefs_.SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs_.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(prefs_.HasKey("other"));
    EXPECT_EQ(log_.Captured(), (Lines{"preference not set (not a finite number): volume",
                                      "preference not set (not a finite number): other"}));
    ASSERT_TRUE(prefs_.Save());
    EXPECT_EQ(Reopened().GetFloat("volume"), 0.5f);
}

// Both sides are parsed before they are compared, so spacing and member order play no part here.
// 0.25 is exact in binary, which lets the numbers be compared for equality.
TEST_F(PreferencesTest, WritesTheDocumentedFormat) {
    prefs_.SetFloat("volume", 0.25f);
    prefs_.SetString("name", "光");
    ASSERT_TRUE(prefs_.Save());
    const auto document = nlohmann::json::parse(lumo_test::ReadFile(file_));
    EXPECT_EQ(document, nlohmann::json::parse(
                            R"({"version":1,"floats":{"volume":0.25},"strings":{"name":"光"}})"));
}

// One damaged file and what Load must make of it. The label doubles as the test's name, so it has
// to be unique and made of characters allowed there. The reason is the text between the brackets
// of the first log line.
struct DamagedCase {
    std::string label;
    std::string content;
    std::string reason;
    std::vector<std::string> kept;     // keys still held after reading
    std::vector<std::string> dropped;  // the "preference dropped: ..." lines, in order
};

// Test output shows the label in place of the content, which in some cases holds control bytes or
// invalid UTF-8.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.label;
}

// Takes only the parameter interface, because PreferencesTest already derives from testing::Test.
// TestWithParam would bring in that base a second time.
class PreferencesDamaged : public PreferencesTest,
                           public testing::WithParamInterface<DamagedCase> {};

// One bad byte or one bad value used to throw away the whole file, and with it every chapter and
// picture reached. Now every entry that reads is kept, the bad ones are named, and the damaged
// file is copied aside before the next save can overwrite it.
TEST_P(PreferencesDamaged, KeepsWhatReadsCopiesTheFileAsideAndNamesWhatWasDropped) {
    const DamagedCase& c = GetParam();
    // Write is given a path relative to the temporary folder, while file_ is a full path, hence
    // the conversion.
    temp_.Write(file_.lexically_relative(temp_.Path()), c.content);
    // Set in memory before loading: even a damaged file replaces what was held, so this key must
    // be gone afterwards.
    prefs_.SetString("held before", "x");
    prefs_.Load();
    EXPECT_FALSE(prefs_.HasKey("held before"));
    // These keys cover the entries used by the cases, so each one is checked for being kept or for
    // being absent. A case with an empty kept list expects none of the four.
    for (const std::string& key : {std::string("volume"), std::string("name"),
                                   std::string("unlocked"), std::string("unlocked_img")}) {
        const bool expected = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
        EXPECT_EQ(prefs_.HasKey(key), expected) << key;
    }
    const fs::path copy = Preferences::DamagedCopyPathFor(file_);
    Lines expected{"preferences damaged (" + c.reason + "), kept " + std::to_string(c.kept.size()) +
                   " entries: " + file_.string() + "; copied to " + copy.string()};
    for (const std::string& entry : c.dropped) expected.push_back("preference dropped: " + entry);
    EXPECT_EQ(log_.Captured(), expected);
    EXPECT_EQ(lumo_test::ReadFile(copy), c.content) << "the damaged file is kept as it was";

    // This save overwrites the damaged file, so from here on the copy made by Load is the one
    // place where the old content still exists.
    prefs_.SetFloat("volume", 0.75f);
    ASSERT_TRUE(prefs_.Save());
    // Without this the damage lines from the first Load would still be in the capture and hide
    // whether the second read was quiet.
    log_.ClearCaptured();
    const Preferences again = Reopened();
    EXPECT_EQ(again.GetFloat("volume"), 0.75f);
    EXPECT_TRUE(log_.Captured().empty()) << "the new file is whole";
    EXPECT_EQ(lumo_test::ReadFile(copy), c.content) << "and the copy still there";
}

// The file as Save writes it, with a byte changed: one entry a line.
std::string Written(const std::string& unlocked, const std::string& volume = "0.5") {
    return "{\n  \"floats\": {\n    \"volume\": " + volume +
           "\n  },\n  \"strings\": {\n    \"name\": \"Lumo\",\n    \"unlocked\": \"" + unlocked +
           "\",\n    \"unlocked_img\": \"room#street\"\n  },\n  \"version\": 1\n}\n";
}

// All on one line, so reading line by line can rescue nothing once it is cut. It is 63 characters
// long and half of that is 31, which ends right after the key "volume", before its colon.
const std::string kGood = R"({"version":1,"floats":{"volume":0.5},"strings":{"name":"Lumo"}})";
const std::vector<std::string> kAll = {"volume", "name", "unlocked", "unlocked_img"};

INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesDamaged,
    testing::Values(
        // Damage that breaks the JSON: the lines that still read are kept.
        DamagedCase{"QuoteTurnedIntoAByte",
                    Written("#fill_game\x01\"", "0.5"),
                    "not valid JSON",
                    {"volume", "name", "unlocked_img"},
                    {"line 7 (not readable)"}},
        DamagedCase{"InvalidUtf8InOneText",
                    Written("#fill_\xff"),
                    "not valid JSON",
                    {"volume", "name", "unlocked_img"},
                    {"line 7 (not readable)"}},
        DamagedCase{"CutAfterTheChapters",
                    Written("#fill_game").substr(0, 110),
                    "not valid JSON",
                    {"volume", "name", "unlocked"},
                    {"line 8 (not readable)"}},
        DamagedCase{"VolumeLineBroken",
                    Written("#fill_game", "0.5.5"),
                    "not valid JSON",
                    {"name", "unlocked", "unlocked_img"},
                    {"line 3 (not readable)"}},
        // A value out of range, of the wrong type or under both types: only that entry goes.
        DamagedCase{"FloatTooLarge",
                    Written("#fill_game", "1e39"),
                    "entries that do not read",
                    {"name", "unlocked", "unlocked_img"},
                    {"volume (not a finite float)"}},
        DamagedCase{"FloatAsText",
                    R"({"version":1,"floats":{"volume":"0.5"},"strings":{"name":"Lumo"}})",
                    "entries that do not read",
                    {"name"},
                    {"volume (not a finite float)"}},
        DamagedCase{"TextAsNumber",
                    R"({"version":1,"floats":{"volume":0.5},"strings":{"name":3}})",
                    "entries that do not read",
                    {"volume"},
                    {"name (not a text)"}},
        DamagedCase{"FloatAsNull",
                    R"({"version":1,"floats":{"volume":null},"strings":{}})",
                    "entries that do not read",
                    {},
                    {"volume (not a finite float)"}},
        DamagedCase{"KeyOfBothTypes",
                    R"({"version":1,"floats":{"name":0.5},"strings":{"name":"Lumo"}})",
                    "entries that do not read",
                    {"name"},
                    {"name (stored as a float and as a text)"}},
        // Whole files that hold nothing of ours.
        DamagedCase{"Empty", "", "not valid JSON", {}, {}},
        DamagedCase{
            "CompactAndTruncated", kGood.substr(0, kGood.size() / 2), "not valid JSON", {}, {}},
        DamagedCase{
            "Garbage", std::string("\x00\xff\xfe garbage \x01", 13), "not valid JSON", {}, {}},
        DamagedCase{"Array", "[1,2,3]", "unexpected content", {}, {}},
        DamagedCase{"NoVersion",
                    R"({"floats":{"volume":0.5},"strings":{}})",
                    "unexpected content",
                    {"volume"},
                    {}},
        DamagedCase{"OtherVersion",
                    R"({"version":2,"floats":{"volume":0.5},"strings":{}})",
                    "unexpected content",
                    {"volume"},
                    {}},
        DamagedCase{"NoStrings",
                    R"({"version":1,"floats":{"volume":0.5}})",
                    "unexpected content",
                    {"volume"},
                    {}},
        DamagedCase{"FloatsAsArray",
                    R"({"version":1,"floats":[0.5],"strings":{"name":"Lumo"}})",
                    "unexpected content",
                    {"name"},
                    {}}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.label; });

TEST_F(PreferencesTest, TheFileAsWrittenReadsWithoutAWord) {
    temp_.Write(file_.lexically_relative(temp_.Path()), Written("#fill_game"));
    prefs_.Load();
    EXPECT_TRUE(log_.Captured().empty());
    EXPECT_EQ(prefs_.GetString("unlocked"), "#fill_game");
    // These calls repeat the values just loaded, in a different order from the file's. The saved
    // file must still match byte for byte, with the sections and keys sorted, two spaces a level
    // and a newline at the end.
    prefs_.SetString("unlocked", "#fill_game");
    prefs_.SetString("unlocked_img", "room#street");
    prefs_.SetString("name", "Lumo");
    prefs_.SetFloat("volume", 0.5f);
    ASSERT_TRUE(prefs_.Save());
    EXPECT_EQ(lumo_test::ReadFile(file_), Written("#fill_game"))
        << "the line-by-line reading relies on this layout";
}

// A 100 MB file used to take 2.3 GB to read. Past 1 MB it is not ours: it is moved aside whole
// and the game starts empty.
TEST_F(PreferencesTest, AFileLargerThanAMegabyteIsMovedAsideUnread) {
    // Trailing spaces are legal in JSON, so this content would parse if it were read. Size alone
    // is the reason to reject it: the padding is 1,048,577 spaces, one more than 1 MB by itself.
    temp_.Write(file_.lexically_relative(temp_.Path()),
                Written("#fill_game") + std::string((1u << 20) + 1, ' '));
    prefs_.Load();
    EXPECT_FALSE(prefs_.HasKey("unlocked"));
    const fs::path aside = Preferences::DamagedCopyPathFor(file_);
    EXPECT_EQ(log_.Captured(), (Lines{"preferences damaged (larger than 1 MB), starting empty: " +
                                      file_.string() + "; moved to " + aside.string()}));
    // Unlike the smaller damaged files, which are copied, this one no longer exists under its own
    // name.
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_GT(fs::file_size(aside), 1u << 20);
}

// A hand-edited file may write 3 instead of 3.0, and members beyond the known three are skipped
// without counting as damage.
TEST_F(PreferencesTest, AcceptsIntegerNumbersAndIgnoresUnknownMembers) {
    temp_.Write(file_.lexically_relative(temp_.Path()),
                R"({"version":1,"floats":{"level":3},"strings":{},"note":"hand-edited"})");
    prefs_.Load();
    EXPECT_EQ(prefs_.GetFloat("level"), 3.0f);
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(PreferencesTest, AFolderWhereTheFileShouldBeIsUnreadableNotFatal) {
    // Makes a folder at the very path of the file. The expected line ends with that path and names
    // no copy.
    fs::create_directories(file_);
    prefs_.Load();
    EXPECT_EQ(
        log_.Captured(),
        (Lines{"preferences damaged (not a readable file), starting empty: " + file_.string()}));
}

TEST_F(PreferencesTest, SaveCreatesTheFolderAndLeavesNoTemporaryFile) {
    // Guards the premise: if the folder already existed, the save would prove nothing about
    // creating it.
    ASSERT_FALSE(fs::exists(file_.parent_path()));
    prefs_.SetString("name", "Lumo");
    ASSERT_TRUE(prefs_.Save());
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_FALSE(TempFileLeft());
    EXPECT_TRUE(log_.Captured().empty());
}

// Writing in place would keep the file's inode; only a rename of a freshly
// written file gives a new one.
TEST_F(PreferencesTest, SaveReplacesTheFileRatherThanWritingIntoIt) {
    prefs_.SetFloat("run", 1.0f);
    ASSERT_TRUE(prefs_.Save());
    struct stat before {};
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    prefs_.SetFloat("run", 2.0f);
    ASSERT_TRUE(prefs_.Save());
    struct stat after {};
    ASSERT_EQ(::stat(file_.c_str(), &after), 0);
    // The old file keeps its inode until the rename, while the new one is being written next to
    // it, so the number cannot have been reused by chance.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(Reopened().GetFloat("run"), 2.0f);
}

TEST_F(PreferencesTest, StaleTemporaryFileFromACrashIsReplaced) {
    // Leaves a partial file where Save puts its temporary one. Its presence must not stop the
    // save, and its bytes must not end up in the result.
    temp_.Write(Preferences::TempPathFor(file_).lexically_relative(temp_.Path()), "half a fi");
    prefs_.SetFloat("volume", 0.5f);
    ASSERT_TRUE(prefs_.Save());
    EXPECT_FALSE(TempFileLeft());
    EXPECT_EQ(Reopened().GetFloat("volume"), 0.5f);
}

TEST_F(PreferencesTest, FailedWriteLeavesTheOldFileUntouched) {
    prefs_.SetFloat("volume", 0.5f);
    ASSERT_TRUE(prefs_.Save());
    const std::string old = lumo_test::ReadFile(file_);
    // Something occupies the temporary file's place, so the write cannot start.
    fs::create_directories(Preferences::TempPathFor(file_));

    // The new value lives in memory alone, so the comparison below would show any part of it that
    // reached the file.
    prefs_.SetFloat("volume", 0.9f);
    EXPECT_FALSE(prefs_.Save());
    EXPECT_EQ(lumo_test::ReadFile(file_), old);
    EXPECT_TRUE(fs::is_directory(Preferences::TempPathFor(file_)));
    ASSERT_EQ(log_.Captured().size(), 1u);
    // The text between the brackets is not pinned down, so the line is checked by its start and
    // its end.
    EXPECT_TRUE(log_.Captured()[0].starts_with("preferences not saved ("));
    EXPECT_TRUE(log_.Captured()[0].ends_with("), playing on without storing: " + file_.string()));
}

TEST_F(PreferencesTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A folder with something in it cannot be replaced by renaming a file onto it. The temporary
    // file can still be written beside it, so the failure comes at the last step, after which Save
    // has to clean up.
    fs::create_directories(file_ / "inside");
    prefs_.SetFloat("volume", 0.5f);
    EXPECT_FALSE(prefs_.Save());
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    EXPECT_FALSE(TempFileLeft());
    ASSERT_EQ(log_.Captured().size(), 1u);
    EXPECT_TRUE(log_.Captured()[0].starts_with("preferences not saved ("));
}

TEST_F(PreferencesTest, FolderThatCannotBeCreatedFailsEverySaveButIsLoggedOnce) {
    // With a plain file named "data" in the way, "data/lumo" cannot be created and the save fails
    // before anything is written.
    temp_.Write("data", "a file where the folder should be");
    prefs_.SetFloat("volume", 0.5f);
    EXPECT_FALSE(prefs_.Save());
    prefs_.SetFloat("volume", 0.7f);
    // Fails like the first save but adds no second line, which keeps a game that saves often from
    // filling its log.
    EXPECT_FALSE(prefs_.Save());
    EXPECT_EQ(lumo_test::ReadFile(temp_.Path() / "data"), "a file where the folder should be");
    ASSERT_EQ(log_.Captured().size(), 1u);
    EXPECT_TRUE(log_.Captured()[0].starts_with("preferences not saved ("));
    EXPECT_TRUE(log_.Captured()[0].ends_with("playing on without storing: " + file_.string()));
    EXPECT_EQ(prefs_.GetFloat("volume"), 0.7f) << "the running game keeps its settings";
}

TEST_F(PreferencesTest, NoFileStoresNothing) {
    // An empty path means there is nowhere to store. Load accepts that without a word, and the
    // failed Save logs a line that ends without a path.
    Preferences nowhere{fs::path(), log_};
    nowhere.Load();
    nowhere.SetFloat("volume", 0.5f);
    EXPECT_FALSE(nowhere.Save());
    EXPECT_EQ(log_.Captured(),
              (Lines{"preferences not saved (no home folder to keep them in), playing on without "
                     "storing"}));
    EXPECT_EQ(nowhere.GetFloat("volume"), 0.5f);
}

// The browser build copies the file on from this hook, so it must see the new file, and only
// after saves that reached it.
TEST_F(PreferencesTest, SavedHookRunsAfterEachSaveThatReachedTheFile) {
    std::vector<std::string> seen;
    // The hook reads the file while Save is still running, so the recorded text is what was on
    // disk at that moment. It refers to a local variable, so prefs_ must not save again once this
    // test's body has ended.
    prefs_.OnSaved([&] { seen.push_back(lumo_test::ReadFile(file_)); });
    prefs_.SetFloat("volume", 0.5f);
    ASSERT_TRUE(prefs_.Save());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"volume\": 0.5"), std::string::npos) << seen[0];

    // A folder in the temporary file's place makes the next save fail, and the number of recorded
    // texts must stay at one.
    fs::create_directories(Preferences::TempPathFor(file_));
    prefs_.SetFloat("volume", 0.9f);
    EXPECT_FALSE(prefs_.Save());
    EXPECT_EQ(seen.size(), 1u);
}

// A null pointer stands for a variable that is not set and "" for one set to nothing. An empty
// expected path means that no usable folder was found.
struct DefaultPathCase {
    const char* name;
    const char* xdg;
    const char* home;
    std::string expected;
};

void PrintTo(const DefaultPathCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultPreferencesPathTest : public testing::TestWithParam<DefaultPathCase> {};

TEST_P(DefaultPreferencesPathTest, FollowsTheXdgRules) {
    const DefaultPathCase& c = GetParam();
    EXPECT_EQ(engine::DefaultPreferencesPath(c.xdg, c.home), fs::path(c.expected));
}

// A data folder counts if it is absolute. Unset, empty or relative, it gives way to .local/share
// under the home folder, which must be absolute too. With neither usable the result is the empty
// path, the one NoFileStoresNothing gives to a store.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultPreferencesPathTest,
    testing::Values(DefaultPathCase{"DataHomeSet", "/xdg", "/home/p", "/xdg/lumo/preferences.json"},
                    DefaultPathCase{"DataHomeUnset", nullptr, "/home/p",
                                    "/home/p/.local/share/lumo/preferences.json"},
                    DefaultPathCase{"DataHomeEmpty", "", "/home/p",
                                    "/home/p/.local/share/lumo/preferences.json"},
                    DefaultPathCase{"DataHomeRelative", "relative/xdg", "/home/p",
                                    "/home/p/.local/share/lumo/preferences.json"},
                    DefaultPathCase{"DataHomeWithoutHome", "/xdg", nullptr,
                                    "/xdg/lumo/preferences.json"},
                    DefaultPathCase{"RelativeHomeOnly", nullptr, "relative/home", ""},
                    DefaultPathCase{"NeitherSet", nullptr, nullptr, ""},
                    DefaultPathCase{"BothEmpty", "", "", ""}),
    lumo::test::ByCaseName{});

}  // namespace
