#pragma once
// Shared by the configuration tests: the fixture folders and log filters.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lumo::test {

inline std::filesystem::path ConfigFixture(const std::string& name) {
    return std::filesystem::path(LUMO_TEST_FIXTURES) / "config" / name;
}

// The captured lines that start with `prefix`, in order.
inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                                  const std::string& prefix) {
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l.starts_with(prefix); });
    return out;
}

}  // namespace lumo::test
