// Best results as stored with the preferences: a new best is written to the file at once and a
// worse win leaves it, a stored value that is no step count reads as none, and the caption adds
// the fewest steps only once they are matched.

#include "game/config/best_results.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/config/unlock_records.h"
#include "tests/core/temp_folder.h"
#include "tests/support/param_names.h"

namespace lumo {
namespace {

struct BestResultsTest : testing::Test {
    lumo_test::TempFolder temp_;
    std::filesystem::path file_ = temp_.Path() / "prefs.json";
    engine::Log log_;
    engine::Preferences prefs_{file_, log_};

    std::optional<int> StoredOnDisk(const std::string& level) {
        engine::Preferences again(file_, log_);
        again.Load();
        return best_results::Best(again, level);
    }
};

TEST_F(BestResultsTest, ANewBestReachesTheFileAtOnceAndAWorseWinLeavesIt) {
    SaveConfig::unlocked = {"fill_game"};
    EXPECT_EQ(best_results::RecordWin(prefs_, "levels/a.txt", 7, 0.5f), 7);
    EXPECT_EQ(StoredOnDisk("levels/a.txt"), 7);
    EXPECT_EQ(best_results::RecordWin(prefs_, "levels/a.txt", 9, 0.5f), 7);
    EXPECT_EQ(best_results::RecordWin(prefs_, "levels/a.txt", 5, 0.5f), 5);
    EXPECT_EQ(StoredOnDisk("levels/a.txt"), 5);
    EXPECT_EQ(StoredOnDisk("levels/b.txt"), std::nullopt) << "each level keeps its own";

    // One store with the rest of the progress: the volume and the chapters went with it.
    engine::Preferences again(file_, log_);
    again.Load();
    EXPECT_FLOAT_EQ(again.GetFloat("volume", -1), 0.5f);
    EXPECT_EQ(again.GetString("unlocked"), "fill_game");
    SaveConfig::unlocked.clear();
}

TEST_F(BestResultsTest, AWinWithoutALevelFileIsNotKept) {
    EXPECT_EQ(best_results::RecordWin(prefs_, "", 4, 1), 4);
    EXPECT_FALSE(std::filesystem::exists(file_));
}

struct StoredCase {
    const char* name;
    float value;
    std::optional<int> read;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredBestTest : public BestResultsTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBestTest, ReadsOnlyAStepCount) {
    prefs_.SetFloat(best_results::KeyOf("levels/a.txt"), GetParam().value);
    EXPECT_EQ(best_results::Best(prefs_, "levels/a.txt"), GetParam().read);
    // A damaged value is beaten by any win.
    if (!GetParam().read) {
        EXPECT_EQ(best_results::RecordWin(prefs_, "levels/a.txt", 40, 1), 40);
    }
}

INSTANTIATE_TEST_SUITE_P(BestResults, StoredBestTest,
                         testing::Values(StoredCase{"a step count", 12, 12},
                                         StoredCase{"no steps", 0, 0},
                                         StoredCase{"negative", -3, std::nullopt},
                                         StoredCase{"a fraction", 2.5f, std::nullopt},
                                         StoredCase{"absurdly large", 1e9f, std::nullopt}),
                         test::ByCaseName{});

TEST_F(BestResultsTest, AStoredTextIsNoBest) {
    prefs_.SetString(best_results::KeyOf("levels/a.txt"), "12");
    EXPECT_EQ(best_results::Best(prefs_, "levels/a.txt"), std::nullopt);
}

TEST(BestResultsCaption, TheFewestStepsShowOnceMatched) {
    EXPECT_EQ(best_results::WinCaption(9, std::nullopt), "最佳：9 步");
    EXPECT_EQ(best_results::WinCaption(9, 7), "最佳：9 步");
    EXPECT_EQ(best_results::WinCaption(7, 7), "最佳：7 步　最少：7 步");
}

}  // namespace
}  // namespace lumo
