// The Ogg page checksum against a plain bit-by-bit division of the same polynomial.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/ogg_container.h"

namespace {

constexpr std::size_t kChecksumField = 22;  // where a page keeps its own checksum (4 bytes)

// One bit at a time, the field read as zeros: the definition, too slow for real use.
std::uint32_t BitwiseChecksum(std::span<const std::uint8_t> page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const bool inField = i >= kChecksumField && i < kChecksumField + 4;
        crc ^= static_cast<std::uint32_t>(inField ? 0 : page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

TEST(OggPageChecksum, TheCheckStringGivesTheKnownValue) {
    constexpr std::string_view kCheck = "123456789";
    const std::vector<std::uint8_t> bytes(kCheck.begin(), kCheck.end());
    // CRC-32 with this polynomial, no reflection, starting at 0 and without a final xor.
    EXPECT_EQ(engine::OggPageChecksum(bytes), 0x89A1897Fu);
}

TEST(OggPageChecksum, MatchesTheBitwiseDivisionAtEveryLengthAroundItsOwnField) {
    std::vector<std::uint8_t> bytes(600);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    // Every length from empty through the field and well past the eight-byte steps.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const std::span<const std::uint8_t> page(bytes.data(), n);
        ASSERT_EQ(engine::OggPageChecksum(page), BitwiseChecksum(page)) << n << " bytes";
    }
    // The field's own bytes do not count.
    const std::uint32_t before = engine::OggPageChecksum(bytes);
    for (std::size_t i = kChecksumField; i < kChecksumField + 4; ++i) bytes[i] ^= 0xFF;
    EXPECT_EQ(engine::OggPageChecksum(bytes), before);
    bytes[kChecksumField + 4] ^= 0x01;
    EXPECT_NE(engine::OggPageChecksum(bytes), before);
}

}  // namespace
