#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// An invisible area over something the editor paints (the bell, a table's trash icon) that
// takes the press the painted icon stands for. It draws nothing.
class PressArea : public juce::Component
{
public:
    explicit PressArea (const juce::String& name);

    // Called on the press itself, as the painted icons always answered.
    std::function<void()> onPress;

    void mouseDown (const juce::MouseEvent&) override;
};
