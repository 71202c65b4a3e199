#pragma once

#include <juce_core/juce_core.h>

// Values of the summary page's four stem strips (DRUMS, BASS, INSTRUMENTAL, VOCALS).
namespace StemStripValues
{
// The PAN knob's text: "L 50 %", "C", "R 12 %" (the value times 100, rounded).
juce::String panText (double pan);

// A GAIN value near 0 dB snaps to exactly 0: returns the value to keep.
double snapGainDb (double gainDb);

juce::String stemName (int stem);     // "DRUMS", "BASS", "INSTRUMENTAL", "VOCALS"
juce::uint32 stemColour (int stem);   // ARGB

constexpr double minGainDb = -60.0, maxGainDb = 6.0;
}
