/*
 * Draws a diagonal cross in the middle of a button, brighter and on a faint square while the mouse
 * is over it.
 */
#include "editor/overlays/ModalCloseButton.h"
#include "editor/overlays/OverlayPainting.h"
#include "lookandfeel/Palette.h"

ModalCloseButton::ModalCloseButton()
    : juce::Button ("Close")
{
}

void ModalCloseButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    if (highlighted)
    {
        g.setColour (Palette::sheen.withAlpha (0.08f));
        g.fillRect (getLocalBounds());
    }
    g.setColour (highlighted ? Palette::textWhite : Palette::overlayLabel);
    const auto c = getLocalBounds().toFloat().getCentre();
    // Each arm reaches 4.5 px from the centre, so the cross stays 9 px wide whatever the button's
    // size.
    g.drawLine (c.x - 4.5f, c.y - 4.5f, c.x + 4.5f, c.y + 4.5f, 1.5f);
    g.drawLine (c.x + 4.5f, c.y - 4.5f, c.x - 4.5f, c.y + 4.5f, 1.5f);
}
