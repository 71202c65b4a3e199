#pragma once

#include <juce_core/juce_core.h>

// The value texts of the lane faders and the editor's range label.
namespace LaneValueText
{
// "-inf dB" at -70 dB and below, else one decimal and " dB" ("0.0 dB", "-6.0 dB").
juce::String gainText (double linearGain);
// "C" within 1 % of the centre, else "L 50%" / "R 7%" (the percentage truncated).
juce::String panText (double pan);
// Whole seconds as m:ss ("1:15" for 75.9 s); negative times read 0:00.
juce::String formatMinSec (double seconds);
}
