#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class ExternalDragService;

// A text button that drags one file out: once per press, after the mouse has really moved,
// it asks getDragFilePath for the file and, inside a drag-and-drop container, hands it to
// the external drag (the host copies it; moving is never offered).
class DragExportButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    std::function<juce::String()> getDragFilePath;
    void setDragService (ExternalDragService* service) noexcept { dragService = service; }

    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    ExternalDragService* dragService = nullptr;
    bool dragStarted = false;
};
