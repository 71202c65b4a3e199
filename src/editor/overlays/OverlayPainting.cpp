/*
 * Stateless drawing helpers: each call paints with the graphics context and rectangles it is
 * handed and keeps nothing between calls. The button form of the glow only reads the button's
 * state and passes it to the form that does the drawing.
 */
#include "editor/overlays/OverlayPainting.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/widgets/ShimmerTintButton.h"
#include "lookandfeel/ZorvelFonts.h"

namespace OverlayPainting
{
juce::Font font (float height, bool bold)
{
    return ZorvelFonts::sans (height, bold);
}

juce::Colour colour (const char* hex)
{
    // The leading # is cut off and the rest is read as hex, alpha first: "#80FFFFFF" becomes
    // half-transparent white. Six digits alone would leave alpha at zero and draw nothing.
    return juce::Colour::fromString (juce::String (hex).substring (1));
}

void drawOuterGlow (juce::Graphics& g, const ShimmerTintButton& button)
{
    drawOuterGlow (g, button.getBounds(), button.hoverAmount, button.isDown(), button.glowColour());
}

void drawOuterGlow (juce::Graphics& g, juce::Rectangle<int> b, float hover, bool isDown, juce::Colour glowColour)
{
    if (isDown || hover <= 0.005f)
        return;

    // Works from the faint outer ring inwards. At full hover, ring 5 lies 12 pixels out with alpha
    // 0.005 and ring 1 lies 2.4 pixels out with alpha 0.125.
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
    g.setColour (Palette::field);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (Palette::sheen.withAlpha (0.14f));
    // The half-pixel inset keeps the one-pixel stroke inside the box.
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f),
                            juce::jmax (0.0f, r.getHeight() - 1.0f), 6.0f, 1.0f);
}

void drawWordmark (juce::Graphics& g, const juce::Drawable* wordmark, juce::Rectangle<float> area)
{
    if (wordmark == nullptr || area.isEmpty())
        return;
    wordmark->drawWithin (g, area, juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid, 1.0f);
}
}
