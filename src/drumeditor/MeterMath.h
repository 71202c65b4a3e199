#pragma once

#include <juce_core/juce_core.h>

// The arithmetic of the output meter and the stem level displays.
namespace MeterMath
{
// A linear level as a bar fraction: -48 dB and below empty, +6 dB full, curved by ^1.8.
float barFraction (float level) noexcept;
// The peak marker colour for a bar fraction: green, yellow from 0.55, red from 0.85.
juce::uint32 peakColour (float fraction) noexcept;

// One 60 Hz step of a stem display: rises to the peak at once, else falls by 3 %;
// below 0.001 it is 0.
float nextStemLevel (float level, float peak) noexcept;
float nextStemPhase (float phase, float level) noexcept;

// A particle's position: its start fraction of the size plus its drift, wrapped into
// [0, size).
float wrapPosition (float drift, float size, float startFraction) noexcept;
}
