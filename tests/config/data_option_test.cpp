// The command line's data folder for the loose-file reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_options.h"

namespace {

// Builds the writable argument array that main would get, with the program's name first. The
// pointers lead into args, which is this function's own copy and outlives the call.
std::variant<lumo::app::AppOptions, lumo::app::ParseExit> Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return lumo::app::ParseAppOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(DataOption, NamesTheDataFolderAndIsEmptyByDefault) {
    const auto given = Parse({"lumo", "--data", "/srv/lumo-data"});
    ASSERT_TRUE(std::holds_alternative<lumo::app::AppOptions>(given));
    EXPECT_EQ(std::get<lumo::app::AppOptions>(given).dataFolder, "/srv/lumo-data");
    const auto none = Parse({"lumo"});
    ASSERT_TRUE(std::holds_alternative<lumo::app::AppOptions>(none));
    // Without the option the parse still succeeds, and the folder is empty.
    EXPECT_TRUE(std::get<lumo::app::AppOptions>(none).dataFolder.empty());
}

}  // namespace
