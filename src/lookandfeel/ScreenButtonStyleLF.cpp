#include "ScreenButtonStyleLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"

void ScreenButtonStyleLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    if (down)
    {
        g.setColour (Palette::panel);
        g.fillRect (bounds);
        const auto well = clampedRect (1.5f, 2.5f, bounds.getWidth() - 3.0f, bounds.getHeight() - 3.0f);
        g.setColour (Palette::litWell);
        g.fillRect (well);
        if (! well.isEmpty())
        {
            g.setColour (Palette::accent.withAlpha (0.4f));
            g.drawRect (well, 1.0f);
        }
        return;
    }
    fillSiliconeBody (g, bounds, Palette::panel, highlighted, SiliconeDimming::none);
}
