/*
 * Lets the user drag files out of a label and paints that label as a small screen. The first real
 * movement of a press sets dragStarted, collects the files and passes them to the drag service;
 * mouseUp clears the flag. Entering and leaving repaint because paint picks the outline's strength
 * from whether the mouse is over the label.
 */
#include "library/ui/DragTargetLabel.h"
#include "lookandfeel/Palette.h"
#include "editor/services/ExternalDragService.h"

void DragTargetLabel::mouseEnter (const juce::MouseEvent& e)
{
    juce::Label::mouseEnter (e);
    repaint();
}

void DragTargetLabel::mouseExit (const juce::MouseEvent& e)
{
    juce::Label::mouseExit (e);
    repaint();
}

void DragTargetLabel::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown() || dragStarted)
        return;
    // Set before the checks below, so a press that finds no container or no files does not try
    // again on every mouse move.
    dragStarted = true;
    if (juce::DragAndDropContainer::findParentDragContainerFor (this) == nullptr)
        return;

    juce::StringArray files;
    if (getDragFiles)
        files = getDragFiles();
    else if (getDragFilePath)
        if (const auto path = getDragFilePath(); path.isNotEmpty())
            files.add (path);
    if (! files.isEmpty() && dragService != nullptr)
        dragService->dragFiles (files, this, {});
}

void DragTargetLabel::mouseUp (const juce::MouseEvent&)
{
    // Only ends the press: the label's own click handling (starting an edit) never runs.
    dragStarted = false;
}

void DragTargetLabel::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    g.setGradientFill (juce::ColourGradient (Palette::screenTop, x, y, Palette::screenBottom, x, y + h, false));
    g.fillRect (b);

    // The half-pixel offsets centre each 1-pixel line on a row or column of pixels.
    g.setColour (Palette::screenShade);
    g.drawLine (x, y + 0.5f, x + w, y + 0.5f);
    g.drawLine (x + 0.5f, y, x + 0.5f, y + h);
    g.setColour (Palette::screenLight);
    g.drawLine (x, y + h - 0.5f, x + w, y + h - 0.5f);
    g.drawLine (x + w - 0.5f, y, x + w - 0.5f, y + h);

    g.setColour (Palette::sheen.withAlpha (isMouseOver (true) ? 0.25f : 0.1f));
    g.drawRect (juce::Rectangle<float> (x + 1, y + 1, juce::jmax (w - 2, 0.0f), juce::jmax (h - 2, 0.0f)), 1.0f);

    // Set before the base class paints, because it draws the text with this colour on top of the
    // screen.
    setColour (juce::Label::textColourId, Palette::textWhite);
    juce::Label::paint (g);
}
