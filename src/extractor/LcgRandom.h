#pragma once

#include <cstdint>

// A 64-bit linear congruential generator: the same seed always gives the same sequence,
// so the grouping of a track's hits never changes between runs.
class LcgRandom
{
public:
    explicit LcgRandom (std::uint64_t seed) noexcept
        : state (seed)
    {
    }

    // A 31-bit value.
    std::uint32_t next() noexcept
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (std::uint32_t) (state >> 33);
    }

private:
    std::uint64_t state;
};
