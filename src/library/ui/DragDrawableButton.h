#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// An icon button that hands a drag to its owner: once per press, after the mouse has
// really moved with the button held, onDragStart builds the files and starts the drag.
class DragDrawableButton : public juce::DrawableButton
{
public:
    using juce::DrawableButton::DrawableButton;

    std::function<void (const juce::MouseEvent&)> onDragStart;

    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    bool dragStarted = false;
};
