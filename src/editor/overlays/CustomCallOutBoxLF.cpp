/*
 * Fills the outline path that JUCE supplies and strokes the same path on top, leaving the cached
 * image unused, so each paint draws the box afresh.
 */
#include "editor/overlays/CustomCallOutBoxLF.h"
#include "editor/overlays/OverlayPainting.h"
#include "lookandfeel/Palette.h"

void CustomCallOutBoxLF::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics& g, const juce::Path& outline,
                                                   juce::Image&)
{
    g.setColour (Palette::lanePaneBottom);
    g.fillPath (outline);
    g.setColour (Palette::sheen.withAlpha (0.15f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
