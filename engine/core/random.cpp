#include "engine/core/random.h"

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// 2^24 - 1: a float holds every integer up to 2^24 exactly, so dividing a
// 24-bit draw by this gives evenly spaced values with 0 and 1 both reachable.
constexpr std::uint32_t kUnitSteps = (1u << 24) - 1u;

}  // namespace

Random::Random(std::uint64_t seed, std::uint64_t stream) {
    Seed(seed, stream);
}

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
    // Same start-up as the reference pcg32_srandom_r, so the first draws can
    // be compared with its published output.
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints always fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Reject the low draws that would make some results one draw more likely
    // than others: 2^32 mod span of them.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t draw = NextU32();
    while (draw < threshold) draw = NextU32();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    const std::uint32_t steps = NextU32() >> 8u;
    // Worked in double so the scaled offset is rounded once, by a division
    // that no compiler may fuse with the addition: the result is the same
    // everywhere.
    const double width = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
    const double offset = width * static_cast<double>(steps) / static_cast<double>(kUnitSteps);
    const auto value = static_cast<float>(static_cast<double>(minInclusive) + offset);
    // Rounding to float could step just past an end; keep the promise.
    if (value < minInclusive) return minInclusive;
    if (value > maxInclusive) return maxInclusive;
    return value;
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8u) / static_cast<float>(kUnitSteps);
}

}  // namespace engine
