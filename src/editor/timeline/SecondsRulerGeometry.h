#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Where the seconds ruler puts its ticks and what their labels say. Shared by the
// SecondsRuler component and the editor's waveform views, so both read the same.
namespace SecondsRulerGeometry
{
// The first of 0.05, 0.1, 0.25, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600 s that is at
// least span / 7; beyond that table (views over 4200 s), the smallest whole number of
// 600-s steps that is.
double tickStep (double span);

// Labels are made from the time in whole hundredths of a second, so that a time such as
// 2.3 s (2.29999... in floating point) still reads 2.3 and not 2.2.
// First and last tick: "7.5s" below a minute, "1:15.2" from a minute on.
juce::String endLabel (double seconds);
// Ticks between: "1:15" from a minute; below it "12.5" when the step is below 1 s, else "30s".
juce::String tickLabel (double seconds, double step);

struct Tick
{
    double time = 0.0;
    bool isFirst = false;
    bool isLast = false;
    juce::String label;
};

// The ticks of a view: its start, its end, and every multiple of the step between them
// that is at least 0.4 step away from both ends. Empty when the span is not positive.
std::vector<Tick> ticks (double start, double end);
}
