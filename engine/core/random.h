#pragma once
// The engine's one source of random numbers.
//
// A small PCG32 (O'Neill's permuted congruential generator, XSH-RR output)
// written out here rather than std::mt19937 + std::uniform_*_distribution:
// the standard distributions are implementation-defined, and headless runs
// and replays must draw the same numbers on every compiler and platform.

#include <cstdint>

namespace engine {

class Random {
  public:
    // The stream selects one of 2^63 independent sequences; the game only
    // ever needs the default one, the parameter exists so the generator can be
    // checked against the reference implementation's published output.
    static constexpr std::uint64_t kDefaultStream = 54;

    explicit Random(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // Restarts the sequence; the same seed always gives the same draws.
    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // The raw 32-bit output; every other draw is built from these.
    std::uint32_t NextU32();

    // Uniform in [minInclusive, maxExclusive), without modulo bias.
    // Returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);

    // Uniform in [minInclusive, maxInclusive], both ends reachable.
    // Returns minInclusive when maxInclusive <= minInclusive (or either is NaN).
    float Range(float minInclusive, float maxInclusive);

    // Uniform in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value();

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace engine
