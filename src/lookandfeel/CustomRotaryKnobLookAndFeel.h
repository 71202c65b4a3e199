#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rotary knobs of the stem mixer, the lanes and the sample extractor: dark ring, value arc
// from the reference angle, graphite body with a dark cap and a pointer; and their value
// labels as screen boxes. Lanes use it as their nested
// TrackLaneComponent::CustomRotaryKnobLookAndFeel.
class CustomRotaryKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // Where the value arc starts: the middle of the range for a knob whose name contains
    // "Pan" (any letter case), else the start of the range.
    static float referenceAngle (const juce::String& sliderName, float rotaryStartAngle, float rotaryEndAngle);

    // True when the knob at that angle draws a value arc.
    static bool drawsArc (float angle, float reference) { return std::abs (angle - reference) > 0.01f; }
};
