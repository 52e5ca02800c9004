// The number-reading table of the unit tests, run on the browser build's standard library (under
// node), which has no floating-point std::from_chars of its own to fall back on.

#include <cstdio>

#include "tests/core/number_text_cases.h"

int main() {
    int passed = 0;
    int failed = 0;
    for (const number_text_cases::Case& c : number_text_cases::kCases) {
        const std::string mismatch = number_text_cases::Mismatch(c);
        if (mismatch.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        std::printf("FAIL \"%.*s\": %s\n", static_cast<int>(c.text.size()), c.text.data(),
                    mismatch.c_str());
    }
    std::printf("number text: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
