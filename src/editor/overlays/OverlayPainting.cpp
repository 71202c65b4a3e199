#include "editor/overlays/OverlayPainting.h"
#include "editor/overlays/GlowButton.h"
#include "lookandfeel/ZorvelFonts.h"

namespace OverlayPainting
{
juce::Font font (float height, bool bold)
{
    return ZorvelFonts::sans (height, bold);
}

juce::Colour colour (const char* hex)
{
    return juce::Colour::fromString (juce::String (hex).substring (1));
}

void drawOuterGlow (juce::Graphics& g, const GlowButton& button)
{
    drawOuterGlow (g, button.getBounds(), button.getHoverAmount(), button.isDown(),
                   button.getPalette().glowColour());
}

void drawOuterGlow (juce::Graphics& g, juce::Rectangle<int> b, float hover, bool isDown, juce::Colour glowColour)
{
    if (isDown || hover <= 0.005f)
        return;

    for (int n = 5; n >= 1; --n)
    {
        const float k = 1.0f - (float) n / 6.0f;
        const float alpha = hover * 0.18f * k * k;
        const float grow = (float) n * 2.4f;
        g.setColour (glowColour.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)));
        g.drawRect (juce::Rectangle<float> ((float) b.getX() - grow, (float) b.getY() - grow,
                                            juce::jmax (0.0f, (float) b.getWidth() + 2.0f * grow),
                                            juce::jmax (0.0f, (float) b.getHeight() + 2.0f * grow)),
                    1.5f);
    }
}

void drawDetailBox (juce::Graphics& g, juce::Rectangle<int> box)
{
    const auto r = box.toFloat();
    g.setColour (colour ("#FF07090D"));
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f,
                            juce::jmax (0.0f, r.getWidth() - 1.0f), juce::jmax (0.0f, r.getHeight() - 1.0f),
                            6.0f, 1.0f);
}

void drawWordmark (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Letters drawn as text in a wide bold face with a small teal mark before them.
    const float h = area.getHeight();
    auto mark = area.removeFromLeft (h).reduced (h * 0.18f);
    g.setColour (colour ("#FF45A29E"));
    juce::Path p;
    p.addTriangle (mark.getX(), mark.getBottom(), mark.getCentreX(), mark.getY(), mark.getRight(), mark.getBottom());
    g.fillPath (p);
    area.removeFromLeft (h * 0.25f);
    g.setColour (juce::Colours::white);
    g.setFont (font (h * 0.95f, true).withExtraKerningFactor (0.12f));
    g.drawText ("ZORVEL", area, juce::Justification::centredLeft, false);
}
}
