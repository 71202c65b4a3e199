#pragma once

#include <array>
#include <cstddef>

// The summary page's grid: 9 rows in pattern-row order (KICK, SNARE, CLAP, HI HAT, O. HAT,
// CRASH, RIDE, TOM, SHAKER) x 32 sixteenth steps (0..15 bar 1, 16..31 bar 2). Each cell is
// the number of sub-hits in that step, 0 for none.
struct PatternGrid
{
    static constexpr int numRows = 9;
    static constexpr int numSteps = 32;

    std::array<std::array<int, numSteps>, numRows> cells{};

    // Out-of-range indices read as 0 and are ignored on write, so no caller can leave the grid.
    static bool contains (int row, int step) noexcept
    {
        return row >= 0 && row < numRows && step >= 0 && step < numSteps;
    }
    int get (int row, int step) const noexcept { return contains (row, step) ? cells[(size_t) row][(size_t) step] : 0; }
    void set (int row, int step, int count) noexcept
    {
        if (contains (row, step))
            cells[(size_t) row][(size_t) step] = count;
    }
    void clear() noexcept { cells = {}; }

    // Row access for code that walks the whole grid (indices must be in range).
    using Row = std::array<int, numSteps>;
    Row& operator[] (std::size_t row) noexcept { return cells[row]; }
    const Row& operator[] (std::size_t row) const noexcept { return cells[row]; }
    auto begin() noexcept { return cells.begin(); }
    auto end() noexcept { return cells.end(); }
    auto begin() const noexcept { return cells.begin(); }
    auto end() const noexcept { return cells.end(); }

    bool operator== (const PatternGrid& o) const noexcept { return cells == o.cells; }
    bool operator!= (const PatternGrid& o) const noexcept { return ! (*this == o); }
};
