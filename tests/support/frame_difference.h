#pragma once
// Where two RGBA frames of the same width differ, as a message a person can follow.

#include <cstdint>
#include <string>
#include <vector>

namespace lumo::test {

// Empty when the frames are equal pixel for pixel; otherwise how many pixels differ and where
// the first one is.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                            int width = 1280);

}  // namespace lumo::test
