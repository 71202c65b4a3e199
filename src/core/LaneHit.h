#pragma once

// One hit of a drum-editor lane.
struct LaneHit
{
    double time = 0.0;   // seconds from the start of the track
    bool user = false;   // placed, grabbed or moved by the user
    double grid = 0.0;   // the user's snap step in beats; 0 = not quantised (analysis hits)

    // Plain floating-point comparison: a NaN time or grid never compares equal.
    bool operator== (const LaneHit& o) const noexcept { return time == o.time && user == o.user && grid == o.grid; }
    bool operator!= (const LaneHit& o) const noexcept { return ! (*this == o); }
};
