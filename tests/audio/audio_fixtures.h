#pragma once
// Reads the small sound files committed under tests/fixtures/audio.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::test {

inline std::vector<std::uint8_t> ReadAudioFixture(const std::string& name) {
    std::ifstream in(std::string(LUMO_TEST_FIXTURES) + "/audio/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::test
