#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The cross in the top-right corner of an overlay card.
class ModalCloseButton : public juce::Button
{
public:
    ModalCloseButton();
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
