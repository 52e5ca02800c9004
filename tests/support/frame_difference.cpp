/*
 * Compares two RGBA buffers byte by byte in steps of four and turns the result into text.
 */
#include "tests/support/frame_difference.h"

namespace lumo::test {

std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                            int width) {
    if (a.size() != b.size()) return "sizes differ";
    // The value a.size() is no pixel's offset, so it stands for "none found yet".
    std::size_t count = 0, first = a.size();
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) {
            if (first == a.size()) first = i;
            ++count;
        }
    if (count == 0) return "";
    // At width 1280, byte offset 5128 is pixel 1282, reported as (2, 1).
    const std::size_t pixel = first / 4;
    const auto w = static_cast<std::size_t>(width);
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(pixel % w) +
           ", " + std::to_string(pixel / w) + ")";
}

}  // namespace lumo::test
