#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tapper's call-out box: a dark body with a faint white outline.
class CustomCallOutBoxLF : public juce::LookAndFeel_V4
{
public:
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path& outline,
                                   juce::Image&) override;
};
