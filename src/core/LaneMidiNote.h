#pragma once

#include <juce_core/juce_core.h>

// One quantised MIDI note of a lane, at 960 ticks per quarter note and 3840 per 4/4 bar.
struct LaneMidiNote
{
    juce::String instrument;   // the lane name: "KICK", "HI-HATS" ...
    int bar = 1;               // 1-based, counted from the first bar of the beat grid
    double time = 0.0;         // seconds of the quantised position
    double beatInBar = 0.0;    // tickInBar / 960
    double tickInBar = 0.0;    // integer value 0..3839
    bool user = false;         // copied from the hit
};
