#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Preferences;
using Lines = std::vector<std::string>;

class PreferencesTest : public testing::Test {
  protected:
    PreferencesTest() {
        log_.SetEcho(false);
        log_.SetCapture(true);
    }

    // A second store on the same file, as the next start of the game sees it.
    Preferences Reopened() {
        Preferences again(file_, log_);
        again.Load();
        return again;
    }

    bool TempFileLeft() const {
        std::error_code error;
        return fs::exists(fs::symlink_status(Preferences::TempPathFor(file_), error));
    }

    lumo_test::TempFolder temp_;
    fs::path file_ = temp_.Path() / "data/lumo/preferences.json";
    Log log_;
    Preferences prefs_{file_, log_};
};

TEST_F(PreferencesTest, MissingFileReadsEmptyWithoutAWord) {
    prefs_.Load();
    EXPECT_FALSE(prefs_.HasKey("volume"));
    EXPECT_EQ(prefs_.GetFloat("volume"), 0.0f);
    EXPECT_EQ(prefs_.GetFloat("volume", 0.8f), 0.8f);
    EXPECT_EQ(prefs_.GetString("name"), "");
    EXPECT_EQ(prefs_.GetString("name", "Lumo"), "Lumo");
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(PreferencesTest, FloatsRoundTripExactly) {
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
    for (std::size_t i = 0; i < values.size(); ++i)
        prefs_.SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(prefs_.Save());
    const Preferences again = Reopened();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "f" + std::to_string(i);
        ASSERT_TRUE(again.HasKey(key)) << key;
        EXPECT_EQ(again.GetFloat(key, 42.0f), values[i]) << key;
        EXPECT_EQ(std::signbit(again.GetFloat(key, 42.0f)), std::signbit(values[i])) << key;
    }
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(PreferencesTest, TextsWithAnyCharactersRoundTrip) {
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
        EXPECT_EQ(again.GetString(key, "fallback"), value) << key;
    }
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAtATime) {
    prefs_.SetFloat("k", 2.5f);
    EXPECT_EQ(prefs_.GetString("k", "fallback"), "fallback");
    prefs_.SetString("k", "text");
    EXPECT_EQ(prefs_.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs_.GetString("k"), "text");
    prefs_.SetFloat("k", 4.0f);
    EXPECT_EQ(prefs_.GetString("k", "fallback"), "fallback");
    ASSERT_TRUE(prefs_.Save());
    const Preferences again = Reopened();
    EXPECT_EQ(again.GetFloat("k"), 4.0f);
    EXPECT_EQ(again.GetString("k", "fallback"), "fallback");
}

TEST_F(PreferencesTest, DeletingKeys) {
    prefs_.SetFloat("a", 1.0f);
    prefs_.SetString("b", "x");
    prefs_.SetString("c", "y");
    prefs_.DeleteKey("a");
    prefs_.DeleteKey("not there");
    EXPECT_FALSE(prefs_.HasKey("a"));
    EXPECT_TRUE(prefs_.HasKey("b"));
    ASSERT_TRUE(prefs_.Save());
    EXPECT_FALSE(Reopened().HasKey("a"));
    EXPECT_TRUE(Reopened().HasKey("c"));
    prefs_.DeleteAll();
    EXPECT_FALSE(prefs_.HasKey("b"));
    EXPECT_FALSE(prefs_.HasKey("c"));
    ASSERT_TRUE(prefs_.Save());
    EXPECT_FALSE(Reopened().HasKey("c"));
}

TEST_F(PreferencesTest, LoadReplacesWhatWasHeld) {
    prefs_.SetFloat("saved", 1.0f);
    ASSERT_TRUE(prefs_.Save());
    prefs_.SetFloat("unsaved", 2.0f);
    prefs_.Load();
    EXPECT_TRUE(prefs_.HasKey("saved"));
    EXPECT_FALSE(prefs_.HasKey("unsaved"));
}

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

TEST_F(PreferencesTest, WritesTheDocumentedFormat) {
    prefs_.SetFloat("volume", 0.25f);
    prefs_.SetString("name", "光");
    ASSERT_TRUE(prefs_.Save());
    const auto document = nlohmann::json::parse(lumo_test::ReadFile(file_));
    EXPECT_EQ(document, nlohmann::json::parse(
                            R"({"version":1,"floats":{"volume":0.25},"strings":{"name":"光"}})"));
}

struct DamagedCase {
    std::string label;
    std::string content;
    std::string reason;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.label;
}

class PreferencesDamaged : public PreferencesTest,
                           public testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferencesDamaged, ReadsEmptyLogsOnceAndIsReplacedOnSave) {
    const DamagedCase& c = GetParam();
    temp_.Write(file_.lexically_relative(temp_.Path()), c.content);
    prefs_.SetString("held before", "x");
    prefs_.Load();
    EXPECT_FALSE(prefs_.HasKey("volume"));
    EXPECT_FALSE(prefs_.HasKey("name"));
    EXPECT_FALSE(prefs_.HasKey("held before"));
    EXPECT_EQ(log_.Captured(),
              (Lines{"preferences damaged (" + c.reason + "), starting empty: " + file_.string()}));

    prefs_.SetFloat("volume", 0.75f);
    ASSERT_TRUE(prefs_.Save());
    log_.ClearCaptured();
    const Preferences again = Reopened();
    EXPECT_EQ(again.GetFloat("volume"), 0.75f);
    EXPECT_FALSE(again.HasKey("name"));
    EXPECT_TRUE(log_.Captured().empty());
}

const std::string kGood = R"({"version":1,"floats":{"volume":0.5},"strings":{"name":"Lumo"}})";

INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesDamaged,
    testing::Values(
        DamagedCase{"Empty", "", "not valid JSON"},
        DamagedCase{"Truncated", kGood.substr(0, kGood.size() / 2), "not valid JSON"},
        DamagedCase{"TruncatedByOneByte", kGood.substr(0, kGood.size() - 1), "not valid JSON"},
        DamagedCase{"Garbage", std::string("\x00\xff\xfe garbage \x01", 13), "not valid JSON"},
        DamagedCase{"OldKeyValueLines", "volume=0.5\nname=Lumo\n", "not valid JSON"},
        DamagedCase{"TrailingJunk", kGood + "x", "not valid JSON"},
        DamagedCase{"InvalidUtf8", "{\"version\":1,\"floats\":{},\"strings\":{\"name\":\"\xff\"}}",
                    "not valid JSON"},
        DamagedCase{"Array", "[1,2,3]", "unexpected content"},
        DamagedCase{"NoVersion", R"({"floats":{"volume":0.5},"strings":{}})", "unexpected content"},
        DamagedCase{"OtherVersion", R"({"version":2,"floats":{"volume":0.5},"strings":{}})",
                    "unexpected content"},
        DamagedCase{"VersionAsText", R"({"version":"1","floats":{"volume":0.5},"strings":{}})",
                    "unexpected content"},
        DamagedCase{"NoStrings", R"({"version":1,"floats":{"volume":0.5}})", "unexpected content"},
        DamagedCase{"FloatsAsArray", R"({"version":1,"floats":[0.5],"strings":{}})",
                    "unexpected content"},
        DamagedCase{"FloatAsText",
                    R"({"version":1,"floats":{"volume":"0.5"},"strings":{"name":"Lumo"}})",
                    "unexpected content"},
        DamagedCase{"TextAsNumber", R"({"version":1,"floats":{"volume":0.5},"strings":{"name":3}})",
                    "unexpected content"},
        DamagedCase{"FloatAsNull", R"({"version":1,"floats":{"volume":null},"strings":{}})",
                    "unexpected content"},
        DamagedCase{"FloatTooLarge", R"({"version":1,"floats":{"volume":1e39},"strings":{}})",
                    "unexpected content"},
        DamagedCase{"KeyOfBothTypes",
                    R"({"version":1,"floats":{"name":0.5},"strings":{"name":"Lumo"}})",
                    "unexpected content"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.label; });

TEST_F(PreferencesTest, AcceptsIntegerNumbersAndIgnoresUnknownMembers) {
    temp_.Write(file_.lexically_relative(temp_.Path()),
                R"({"version":1,"floats":{"level":3},"strings":{},"note":"hand-edited"})");
    prefs_.Load();
    EXPECT_EQ(prefs_.GetFloat("level"), 3.0f);
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(PreferencesTest, AFolderWhereTheFileShouldBeIsDamagedNotFatal) {
    fs::create_directories(file_);
    prefs_.Load();
    EXPECT_EQ(
        log_.Captured(),
        (Lines{"preferences damaged (not a readable file), starting empty: " + file_.string()}));
}

TEST_F(PreferencesTest, SaveCreatesTheFolderAndLeavesNoTemporaryFile) {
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
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(Reopened().GetFloat("run"), 2.0f);
}

TEST_F(PreferencesTest, StaleTemporaryFileFromACrashIsReplaced) {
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

    prefs_.SetFloat("volume", 0.9f);
    EXPECT_FALSE(prefs_.Save());
    EXPECT_EQ(lumo_test::ReadFile(file_), old);
    EXPECT_TRUE(fs::is_directory(Preferences::TempPathFor(file_)));
    ASSERT_EQ(log_.Captured().size(), 1u);
    EXPECT_TRUE(log_.Captured()[0].starts_with("preferences not saved ("));
    EXPECT_TRUE(log_.Captured()[0].ends_with("): " + file_.string()));
}

TEST_F(PreferencesTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    fs::create_directories(file_ / "inside");
    prefs_.SetFloat("volume", 0.5f);
    EXPECT_FALSE(prefs_.Save());
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    EXPECT_FALSE(TempFileLeft());
    ASSERT_EQ(log_.Captured().size(), 1u);
    EXPECT_TRUE(log_.Captured()[0].starts_with("preferences not saved ("));
}

TEST_F(PreferencesTest, FolderThatCannotBeCreatedFailsTheSave) {
    temp_.Write("data", "a file where the folder should be");
    prefs_.SetFloat("volume", 0.5f);
    EXPECT_FALSE(prefs_.Save());
    EXPECT_EQ(lumo_test::ReadFile(temp_.Path() / "data"), "a file where the folder should be");
    EXPECT_EQ(log_.Captured().size(), 1u);
}

struct DefaultPathCase {
    const char* xdg;
    const char* home;
    std::string expected;
};

void PrintTo(const DefaultPathCase& c, std::ostream* out) {
    *out << c.expected;
}

class DefaultPreferencesPathTest : public testing::TestWithParam<DefaultPathCase> {};

TEST_P(DefaultPreferencesPathTest, FollowsTheXdgRules) {
    const DefaultPathCase& c = GetParam();
    EXPECT_EQ(engine::DefaultPreferencesPath(c.xdg, c.home), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultPreferencesPathTest,
    testing::Values(
        DefaultPathCase{"/xdg", "/home/p", "/xdg/lumo/preferences.json"},
        DefaultPathCase{nullptr, "/home/p", "/home/p/.local/share/lumo/preferences.json"},
        DefaultPathCase{"", "/home/p", "/home/p/.local/share/lumo/preferences.json"},
        DefaultPathCase{"relative/xdg", "/home/p", "/home/p/.local/share/lumo/preferences.json"},
        DefaultPathCase{nullptr, nullptr, "./lumo-preferences.json"},
        DefaultPathCase{"", "", "./lumo-preferences.json"}));

}  // namespace
