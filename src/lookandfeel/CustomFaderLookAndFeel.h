#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The lanes' vertical fader: groove, level fill, tick marks and a metal cap. Lanes use it as their nested TrackLaneComponent::CustomFaderLookAndFeel.
class CustomFaderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};
