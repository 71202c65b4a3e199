#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The settings overlay's metronome level: a horizontal fader with ticks and a metal cap, and a
// screen-style value box to its right.
class StartFaderHorizontalLF : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // The layout rule for a slider's local bounds.
    static juce::Slider::SliderLayout layoutFor (juce::Rectangle<int> localBounds);
};
