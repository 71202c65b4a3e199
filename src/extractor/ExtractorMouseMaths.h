#pragma once

#include "core/SampleEditParams.h"
#include <juce_graphics/juce_graphics.h>
#include <array>

// The geometry behind the panel's mouse handling: the timeline's zones and threshold line,
// the sample view's trim markers and envelope handles, and the hit view's handles. Every
// function takes views of any size (also empty) and returns finite values.
namespace ExtractorMouseMaths
{
//==========================================================================
struct TimelineZones
{
    juce::Rectangle<int> navigation;   // the upper 45 % below the 28 px header
    juce::Rectangle<int> lane;         // the rest: hits and the threshold line
    int laneTop = 0, laneHeight = 0, bottom = 0;
};

TimelineZones timelineZones (juce::Rectangle<float> timelineArea);

float thresholdLineY (const TimelineZones& zones, float threshold) noexcept;
bool isOnThresholdLine (const TimelineZones& zones, float threshold, juce::Point<int> mouse) noexcept;

// The threshold for a drag to mouse y, 0.01..0.99; `current` when the lane is too low
// (5 px or less) to map a position.
float thresholdFromY (const TimelineZones& zones, float mouseY, float current) noexcept;

//==========================================================================
// The sample view's envelope, in fractions of the view width.
struct Envelope
{
    double lengthMs = 1.0;                          // T: at least 1
    double start = 0.0, end = 1.0, minimum = 0.0;   // s, e, m
    double attackEnd = 0.0, holdEnd = 0.0, decayEnd = 0.0, sustain = 0.0;
};

Envelope envelopeOf (const SampleEditParams& controls, int numSamples, double sampleRate) noexcept;

// The area less 2 px on each side, never negative.
juce::Rectangle<float> innerOf (juce::Rectangle<float> area) noexcept;

// Points 0..4: trim start, attack end, hold end, decay end (sustain level), trim end.
std::array<juce::Point<float>, 5> envelopePoints (const Envelope& envelope, juce::Rectangle<float> area) noexcept;

// Handle 3, 2 or 1 (tested in that order) within 13 px of the mouse, or -1. Nothing can
// be grabbed in a view without inner width or height.
int pickEnvelopeHandle (const Envelope& envelope, juce::Rectangle<float> area, juce::Point<float> mouse) noexcept;

// Moves a handle to the mouse: writes ATT (handle 1), HOLD (2) or DEC and SUS (3), and REL.
// False when nothing changed (no handle, empty view, non-finite mouse). ATT never
// becomes negative and REL never drops below 5 ms.
bool dragEnvelopeHandle (SampleEditParams& controls, int handle, juce::Rectangle<float> area, juce::Point<float> mouse,
                         int numSamples, double sampleRate) noexcept;

//==========================================================================
// A marker's x for a fraction of the area's width, whole pixels.
int markerX (juce::Rectangle<float> area, double fraction) noexcept;
bool isNearMarker (juce::Rectangle<float> area, double fraction, juce::Point<float> mouse) noexcept;

// The fraction of the area's width at mouse x, 0..1; 0 for an area without width.
double fractionAt (juce::Rectangle<float> area, float mouseX) noexcept;

// The hit view's handles: the start stays 0.01 below the end and the end 0.01 above it.
void dragHitHandle (double& startFraction, double& endFraction, bool isStart, double f) noexcept;
}
