/*
 * Paints a button background as a lit well while held and as a silicone body otherwise, with hover
 * affecting only the body. Toggle state, enabled state and the passed-in colour play no part.
 */
#include "ScreenButtonStyleLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"

void ScreenButtonStyleLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    if (down)
        return fillLitWell (g, bounds, Palette::panel, Palette::accent.withAlpha (0.4f), 1.5f, 1.0f, 0.0f, 1.0f);
    fillSiliconeBody (g, bounds, Palette::panel, highlighted, SiliconeDimming::none);
}
