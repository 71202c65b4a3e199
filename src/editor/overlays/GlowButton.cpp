/*
 * Draws a rounded button from an indexed palette and a hover amount between 0 and 1. A change of
 * button state sets that amount and repaints the parent, because the owner draws the glow around
 * the button. Painting here then uses the amount to brighten the fill.
 */
#include "editor/overlays/GlowButton.h"
#include "editor/overlays/OverlayPainting.h"

using OverlayPainting::colour;

// The position of each colour matters: painting takes the fill from 1 and 2, the outline from 3,
// the hover tint from 4 and the text from 7, while the glow mixes 9 and 10.
GlowButton::Palette GlowButton::Palette::green()
{
    return { { colour ("#FF0A2416"), colour ("#FF103A22"), colour ("#FF061A10"), colour ("#FF1E9E55").withAlpha (0.6f),
               colour ("#FF2EE66B"), colour ("#FF5CF08D"), colour ("#FFA8F8C4"), colour ("#FFEAFFF1"),
               colour ("#FF5CF08D"), colour ("#FF18C952"), colour ("#FF39FF7A") } };
}

GlowButton::Palette GlowButton::Palette::red()
{
    return { { colour ("#FF300B0E"), colour ("#FF54141A"), colour ("#FF1B0608"), colour ("#FFE52B3B").withAlpha (0.6f),
               colour ("#FFFF4D5E"), colour ("#FFFF707D"), colour ("#FFFFB0B8"), colour ("#FFFFECF0"),
               colour ("#FFFF707D"), colour ("#FFE81E32"), colour ("#FFFF6675") } };
}

GlowButton::GlowButton (const juce::String& buttonText, float height, Palette p)
    : juce::Button (buttonText), palette (p), textHeight (height)
{
}

void GlowButton::setHoverAmount (float amount)
{
    hoverAmount = juce::jlimit (0.0f, 1.0f, amount);
    repaint();
}

void GlowButton::buttonStateChanged()
{
    hoverAmount = isOver() ? 1.0f : 0.0f;
    if (auto* parent = getParentComponent())
        parent->repaint();   // the glow lies outside the button
}

void GlowButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto r = getLocalBounds().toFloat().reduced (0.5f);
    const float radius = juce::jmin (6.0f, r.getHeight() * 0.5f);
    // The larger value wins, so an amount set through setHoverAmount shows without the mouse; at 1
    // the top colour moves a quarter of the way towards entry 4.
    const float lift = juce::jmax (hoverAmount, highlighted ? 1.0f : 0.0f);

    juce::ColourGradient fill (palette.c[1].interpolatedWith (palette.c[4], 0.25f * lift), r.getX(), r.getY(),
                               palette.c[2], r.getX(), r.getBottom(), false);
    g.setGradientFill (fill);
    g.fillRoundedRectangle (r, radius);

    g.setColour (palette.c[3].withMultipliedAlpha (down ? 0.7f : 1.0f));
    g.drawRoundedRectangle (r, radius, 1.0f);

    g.setColour (palette.c[7].withAlpha (down ? 0.8f : 1.0f));
    g.setFont (OverlayPainting::font (textHeight, true));
    g.drawFittedText (getButtonText(), getLocalBounds().reduced (4, 0), juce::Justification::centred, 1, 0.8f);
}
