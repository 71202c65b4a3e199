#include "library/ui/DragExportButton.h"
#include "editor/services/ExternalDragService.h"

void DragExportButton::mouseDrag (const juce::MouseEvent& e)
{
    // The button's own drag handling never runs: a drag is an export, not a press moving off.
    if (! e.mouseWasDraggedSinceMouseDown() || dragStarted)
        return;
    dragStarted = true;
    if (! getDragFilePath)
        return;
    const auto path = getDragFilePath();
    if (path.isNotEmpty() && dragService != nullptr
        && juce::DragAndDropContainer::findParentDragContainerFor (this) != nullptr)
        dragService->dragFiles ({ path }, this, {});
}

void DragExportButton::mouseUp (const juce::MouseEvent& e)
{
    juce::TextButton::mouseUp (e);
    dragStarted = false;
}
