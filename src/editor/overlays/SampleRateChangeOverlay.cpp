/*
 * Shows two sample rates side by side with a warning and turns the user's choice into callbacks.
 * setRates only stores the numbers and asks for a repaint; it neither shows the overlay nor
 * compares the rates. Both buttons hide the overlay first and then call whichever callbacks are
 * set, so the owner has to assign them for a choice to have an effect.
 */
#include "editor/overlays/SampleRateChangeOverlay.h"
#include "editor/overlays/OverlayPainting.h"
#include "lookandfeel/Palette.h"

using OverlayPainting::colour;
using OverlayPainting::font;

SampleRateChangeOverlay::SampleRateChangeOverlay()
    : BlurredModalOverlayBase ({}, 458, 220)
{
    setDimmed (false);
    for (auto* b : { &closeSessionButton, &keepOpenButton })
    {
        b->setLookAndFeel (&tabLook);
        addAndMakeVisible (*b);
    }
    closeSessionButton.onClick = [this]
    {
        // Hidden before the callback runs, so the owner's handler already finds the overlay
        // closed. This path does not call onClose, while "Keep Open" calls onClose and then
        // onKeepOpen.
        setVisible (false);
        if (onCloseSession)
            onCloseSession();
    };
    keepOpenButton.onClick = [this]
    {
        setVisible (false);
        if (onClose)
            onClose();
        if (onKeepOpen)
            onKeepOpen();
    };
}

SampleRateChangeOverlay::~SampleRateChangeOverlay()
{
    // Both buttons drop the shared look before they are destroyed.
    for (auto* b : { &closeSessionButton, &keepOpenButton })
        b->setLookAndFeel (nullptr);
}

juce::String SampleRateChangeOverlay::formatRate (double hz)
{
    // Rounds to the nearest whole number, so 47999.6 reads "48000 Hz".
    return juce::String (juce::roundToInt (hz)) + " Hz";
}

void SampleRateChangeOverlay::setRates (double current, double next)
{
    currentRate = current;
    newRate = next;
    repaint();
}

void SampleRateChangeOverlay::layoutContent (juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();
    closeSessionButton.setBounds (x + 18, y + h - 40, 122, 28);
    // The right edge lies 18 inside the card (122 - 104), matching the left margin of the other
    // button.
    keepOpenButton.setBounds (x + w - 122, y + h - 40, 104, 28);
}

void SampleRateChangeOverlay::paintContent (juce::Graphics& g, juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), w = card.getWidth();
    const int W = juce::jmax (0, w - 36);
    OverlayPainting::drawWordmark (g, wordmark.get(), juce::Rectangle<int> (x + 18, y + 11, 96, 16).toFloat());
    g.setColour (Palette::textWhite);
    g.setFont (font (16.0f, true));
    g.drawText ("SAMPLE RATE CHECK", juce::Rectangle<int> (x, y, w, 38), juce::Justification::centred, true);

    // On a card 458 wide the row is 422 wide: "WARNING" takes 86, the gap 4 and the message the
    // remaining 332. removeFromLeft changes the row itself, so the order of these calls sets the
    // positions.
    juce::Rectangle<int> row (x + 18, y + 10 + 42, W, 30);
    g.setColour (Palette::warningRed);
    g.drawText ("WARNING", row.removeFromLeft (86), juce::Justification::centredLeft, true);
    row.removeFromLeft (4);
    g.setColour (Palette::textWhite);
    g.setFont (font (17.5f, true));
    g.drawFittedText ("Sample rate changed during active session", row, juce::Justification::centredLeft, 1, 0.85f);

    const juce::Rectangle<int> box (x + 18, y + 90, juce::jmin (W, 202), 68);
    OverlayPainting::drawDetailBox (g, box);
    const int bw = box.getWidth();
    for (int i = 0; i < 2; ++i)
    {
        // Two rows of 30 after a top margin of 4 use 64 of the box's 68 pixels.
        const int ry = box.getY() + 4 + i * 30;
        g.setFont (font (14.0f));
        g.setColour (Palette::overlayText);
        g.drawText (i == 0 ? "Current Rate:" : "New Rate:", x + 30, ry, 104, 30, juce::Justification::centredLeft,
                    true);
        g.setFont (font (14.5f, true));
        g.setColour ((i == 0 ? Palette::versionRed : Palette::versionGreen));
        // The value starts 116 inside the box, so with a box 202 wide its 74 pixels end 12 before
        // the right edge.
        g.drawText (formatRate (i == 0 ? currentRate : newRate), x + 134, ry, juce::jmax (0, bw - 128), 30,
                    juce::Justification::centredLeft, true);
    }

    g.setFont (font (13.0f));
    g.setColour (Palette::overlayText);
    // The text takes what is left beside the box: on a card 458 wide it runs from 234 to 440,
    // which is 206 pixels.
    g.drawFittedText ("Close the active session to re-sync your audio buffers with the new sample rate.",
                      { box.getRight() + 14, box.getY(), juce::jmax (0, card.getRight() - 18 - (box.getRight() + 14)),
                        box.getHeight() },
                      juce::Justification::centredLeft, 4, 1.0f);
}
