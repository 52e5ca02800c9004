// The sanitized build suppresses leaks of system libraries only: every entry names a shared
// library file, none names a function, file or folder of ours.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#ifdef LUMO_SANITIZE
#include "app/sanitizer/lsan_suppressions.h"

extern "C" const char* __lsan_default_suppressions();

TEST(LeakSuppressions, NameOnlySystemLibrariesAndReachTheSanitizer) {
    const std::string list = lumo::app::SystemLeakSuppressions();
    EXPECT_EQ(std::string(__lsan_default_suppressions()), list) << "the runtime gets this list";
    std::istringstream lines(list);
    std::string line;
    int entries = 0;
    while (std::getline(lines, line)) {
        ++entries;
        EXPECT_TRUE(line.starts_with("leak:lib")) << line;
        EXPECT_NE(line.find(".so"), std::string::npos) << line;
        for (const char* ours : {"lumo", "engine", "game", "app", "::", "/"})
            EXPECT_EQ(line.find(ours), std::string::npos) << line;
    }
    EXPECT_NE(list.find("leak:libdbus-1.so"), std::string::npos) << "the leak seen at quit";
    EXPECT_GT(entries, 0);
}
#endif
