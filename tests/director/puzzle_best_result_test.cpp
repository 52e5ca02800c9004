// The puzzles' shared win record, in the cases the games' own scene tests do not reach: a level
// handed over without a file keeps no result and shows none, and the file of a level is looked
// up only inside the list the director handed over.

#include "game/director/puzzle_best_result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "tests/core/temp_folder.h"
#include "tests/support/param_names.h"

namespace lumo {
namespace {

TEST(PuzzleBestResult, ALevelWithoutAFileKeepsAndShowsNothing) {
    lumo_test::TempFolder temp;
    const std::filesystem::path file = temp.Path() / "prefs.json";
    engine::Log log;
    engine::Preferences prefs(file, log);
    EXPECT_EQ(RecordBestResult(prefs, "", 4, 0), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(RecordBestResult(prefs, "levels/a.txt", 4, 0), "最佳：4 步");
    EXPECT_TRUE(std::filesystem::exists(file));
}

struct FileCase {
    const char* name;
    int index;
    std::string file;
};
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileAtTest : public testing::TestWithParam<FileCase> {};

TEST_P(LevelFileAtTest, NamesOnlyALevelTheListHolds) {
    const std::vector<std::string> files = {"levels/one.txt", "levels/two.txt"};
    EXPECT_EQ(LevelFileAt(files, GetParam().index), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(PuzzleBestResult, LevelFileAtTest,
                         testing::Values(FileCase{"the first", 0, "levels/one.txt"},
                                         FileCase{"the last", 1, "levels/two.txt"},
                                         FileCase{"past the end", 2, ""},
                                         FileCase{"before the first", -1, ""}),
                         test::ByCaseName{});

}  // namespace
}  // namespace lumo
