#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// The lane's name label: the first drag movement of a press asks filePath for a file and,
// when it names one, starts an external drag of it through startDrag.
class LaneNameLabel : public juce::Label
{
public:
    std::function<juce::String()> filePath;
    std::function<void (const juce::String& path)> startDrag;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    bool dragStarted = false;
};

// A drawable button that reports the first drag movement of each press once.
class LaneDragButton : public juce::DrawableButton
{
public:
    LaneDragButton (const juce::String& name) : juce::DrawableButton (name, juce::DrawableButton::ImageFitted) {}

    std::function<void (const juce::MouseEvent&)> onDragStart;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    bool dragStarted = false;
};
