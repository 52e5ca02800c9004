#pragma once
// Reading what a test's engine logged (the test engines capture every line).

#include <string_view>

#include "engine/core/log.h"

namespace lumo::test {

// Captured lines that contain `part`.
inline int CountLogLines(const engine::Log& log, std::string_view part) {
    int n = 0;
    for (const auto& line : log.Captured())
        if (line.find(part) != std::string_view::npos) ++n;
    return n;
}

}  // namespace lumo::test
