#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class ExternalDragService;

// A lane's name box that drags the lane's files out. getDragFiles wins over
// getDragFilePath whenever it is set, even when it returns nothing. Drawn as a small
// screen: a dark gradient with bevel lines and a hover outline.
class DragTargetLabel : public juce::Label
{
public:
    using juce::Label::Label;

    std::function<juce::StringArray()> getDragFiles;
    std::function<juce::String()> getDragFilePath;
    void setDragService (ExternalDragService* service) noexcept { dragService = service; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    ExternalDragService* dragService = nullptr;
    bool dragStarted = false;
};
