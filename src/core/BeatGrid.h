#pragma once

#include <juce_core/juce_core.h>

// The song's beat grid as the views and lanes use it: every beat time of the track in
// seconds, ascending, with entries 0, 4, 8 ... on bar starts. Beat positions count from
// the first bar that starts at 0 s or later (beat 0 is beats[firstBarBeatIndex]); before
// the first and after the last beat the grid goes on at the spacing of its end beats.
// With fewer than two beats it is a plain tempo grid of bpm starting at offset.
class BeatGrid
{
public:
    juce::Array<double> beats;
    int firstBarBeatIndex = 0;
    double bpm = 120.0;
    double offset = 0.0;

    // Copies the beats; a tempo that is not a positive finite number becomes 120.
    void set (const juce::Array<double>& newBeats, double newBpm, double newOffset);

    double beatToSeconds (double beat) const noexcept;
    double secondsToBeat (double seconds) const noexcept;

    // Which marks of the grid are legible at a zoom, for the beat that contains
    // position p: a bar line needs 20 px per bar, its suffix 35 px per beat, a beat
    // line 15 px, a sub-beat line 15 px per beat and 6 px per sub-beat.
    struct TickFlags
    {
        bool bar = false;
        bool barSuffix = false;
        bool beat = false;
        bool subBeat = false;
    };

    TickFlags tickVisibility (double beatPosition, double subBeatLength, double pixelsPerSecond,
                              bool wantSubBeats) const noexcept;

private:
    double beatLengthAt (int index) const noexcept;   // interval beats[index+1] - beats[index], with the tempo fallback
};
