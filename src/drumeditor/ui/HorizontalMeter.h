#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The stereo output meter: two bars with held peaks. The owner writes the four values
// (linear amplitudes) and repaints.
class HorizontalMeter : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

    float levelL = 0.0f, levelR = 0.0f, peakL = 0.0f, peakR = 0.0f;
};
