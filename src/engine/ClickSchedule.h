#pragma once

// Where the metronome clicks start inside one block: an offset per kind, -1 for none.
// A later beat of the same kind in the block replaces an earlier one.
struct ClickSchedule
{
    int highOffset = -1;
    int lowOffset = -1;

    void place (bool high, int offset) noexcept { (high ? highOffset : lowOffset) = offset; }

    // Beats of the clock time span [start, end) of a block of blockLength samples: the
    // listed beat times (each plus offset; index 0, 4, 8 ... accented), or without a list
    // a plain grid of 60/bpm seconds (accented every fourth beat from 0 s) when bpm > 30.
    // `sorted` (ascending beat times) lets it skip straight to the block's beats.
    static ClickSchedule forBeats (const double* beatTimes, int numBeats, double beatOffset, double bpm, double start,
                                   double end, double rate, int blockLength, bool sorted = false) noexcept;
};
