/*
 * Shows an analysis failure as a title, a message and a code, with buttons that report what the
 * user chose through callbacks. showError() stores the three texts before it shows the card, and
 * paintContent() draws them from the members. layoutContent() and paintContent() both take their
 * positions from errorGrid(), so the buttons, which are child components, line up with the painted
 * box.
 */
#include "editor/overlays/AnalysisErrorOverlay.h"
#include "editor/overlays/OverlayPainting.h"
#include "lookandfeel/Palette.h"

using OverlayPainting::colour;
using OverlayPainting::font;

AnalysisErrorOverlay::AnalysisErrorOverlay (ClipboardService& c)
    : BlurredModalOverlayBase ({}, 468, 224)
    , clipboard (c)
{
    setDimmed (false);
    for (auto* b : { &copyButton, &retryButton, &closeTextButton })
    {
        b->setLookAndFeel (&tabLook);
        addAndMakeVisible (*b);
    }
    addAndMakeVisible (supportButton);

    supportButton.onClick = [this]
    {
        // The code is on the clipboard before the callback runs, so the user can paste it wherever
        // the callback leads.
        clipboard.copyText (code);
        if (onContactSupport)
            onContactSupport (code);
    };
    copyButton.onClick = [this]
    {
        clipboard.copyText (code);
        copyButton.setButtonText ("Copied");
        repaint();
    };
    retryButton.onClick = [this]
    {
        // Retry and Close hide the card directly and not through dismiss(), so the base's onClose
        // is not called for them. The cross, Escape and a press outside call onClose and not
        // onClosed; an owner that must hear of each way out needs onRetry, onClosed and onClose.
        setVisible (false);
        if (onRetry)
            onRetry();
    };
    closeTextButton.onClick = [this]
    {
        setVisible (false);
        if (onClosed)
            onClosed();
    };
}

AnalysisErrorOverlay::~AnalysisErrorOverlay()
{
    for (auto* b : { &copyButton, &retryButton, &closeTextButton })
        b->setLookAndFeel (nullptr);
}

void AnalysisErrorOverlay::showError (const juce::String& t, const juce::String& m, const juce::String& c)
{
    title = t.isNotEmpty() ? t : juce::String (defaultTitle);
    message = m.isNotEmpty() ? m : juce::String (defaultMessage);
    code = c.isNotEmpty() ? c : juce::String (defaultCode);
    copyButton.setButtonText ("Copy");
    showOverlay();
}

namespace
{
struct ErrorGrid
{
    juce::Rectangle<int> warningRow, box;
    int boxWidth = 0, blockHeight = 0;
};

// Hands out the card's height from top to bottom; take() never gives more than is left, so on a
// small card the later parts shrink to zero and not below. For the full 468 x 224 card, 204 is
// left after the margins: the title takes 38, a gap 4, the warning row 30 from y + 52, and another
// gap 8. The box then starts at y + 90 and is 258 wide and 74 high.
ErrorGrid errorGrid (juce::Rectangle<int> card)
{
    ErrorGrid grid;
    const int innerW = juce::jmax (0, card.getWidth() - 36);
    int rest = juce::jmax (0, card.getHeight() - 20);
    int top = card.getY() + 10;
    const auto take = [&rest, &top] (int n)
    {
        const int got = juce::jmin (rest, n);
        rest -= got;
        top += got;
        return got;
    };
    take (38);
    take (4);
    const int rowTop = top;
    const int rowH = take (30);
    take (8);
    grid.warningRow = { card.getX() + 18, rowTop, innerW, rowH };
    grid.blockHeight = juce::jmin (rest, 74);
    grid.boxWidth = juce::jmin (innerW, 258);
    grid.box = { card.getX() + 18, top, grid.boxWidth, grid.blockHeight };
    return grid;
}
}

void AnalysisErrorOverlay::layoutContent (juce::Rectangle<int> card)
{
    const auto grid = errorGrid (card);
    const int x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();
    const int L = grid.boxWidth, B = grid.blockHeight;
    // inner and msgH are worked out the same way in paintContent(); a change to one needs the same
    // change in the other.
    const int inner = juce::jmax (B - 12, 0);
    const int msgH = juce::jmin (inner, 38);
    const int c = juce::jmin (juce::jmax (L - 20, 0), 52);
    // The copy button sits at the right end of the code row. On the full card it starts at x + 214
    // and is 52 wide, while the code text ends at x + 210.
    copyButton.setBounds (x + 18 + L - 10 - c, grid.box.getY() + 6 + msgH + 1, c, juce::jmax (0, inner - msgH - 2));

    const int innerW = juce::jmax (0, w - 36);
    // Centred in the space to the right of the box: on the full card (432 - 258 - 154) / 2 = 10
    // pixels are free on either side.
    supportButton.setBounds (x + 18 + L + (innerW - L - 154) / 2, grid.box.getY() + (B - 38) / 2, 154, 38);
    retryButton.setBounds (x + 18, y + h - 40, 96, 28);
    closeTextButton.setBounds (x + w - 114, y + h - 40, 96, 28);
}

void AnalysisErrorOverlay::paintContent (juce::Graphics& g, juce::Rectangle<int> card)
{
    const auto grid = errorGrid (card);
    const int x = card.getX(), y = card.getY(), w = card.getWidth();

    OverlayPainting::drawWordmark (g, wordmark.get(), juce::Rectangle<int> (x + 18, y + 11, 96, 16).toFloat());
    g.setColour (Palette::textWhite);
    g.setFont (font (16.0f, true));
    g.drawText ("ANALYSIS ERROR", juce::Rectangle<int> (x, y, w, 38), juce::Justification::centred, true);

    auto row = grid.warningRow;
    g.setColour (Palette::warningRed);
    g.drawText ("WARNING", row.removeFromLeft (86), juce::Justification::centredLeft, true);
    row.removeFromLeft (4);
    g.setColour (Palette::textWhite);
    g.setFont (font (18.0f, true));
    g.drawFittedText (title, row, juce::Justification::centredLeft, 1, 0.85f);

    const int L = grid.boxWidth, B = grid.blockHeight;
    OverlayPainting::drawDetailBox (g, grid.box);
    const int inner = juce::jmax (B - 12, 0);
    const int msgH = juce::jmin (inner, 38);
    g.setColour (Palette::overlayText);
    g.setFont (font (13.0f));
    g.drawFittedText (message, { x + 28, grid.box.getY() + 6, juce::jmax (0, L - 20), msgH },
                      juce::Justification::topLeft, 2, 1.0f);

    const juce::Rectangle<int> codeRow (x + 28, grid.box.getY() + 6 + msgH, 40, inner - msgH);
    g.setColour (Palette::errorCode);
    g.setFont (font (12.5f, true));
    g.drawText ("Code:", codeRow, juce::Justification::centredLeft, true);
    g.setColour (Palette::textWhite);
    g.setFont (font (13.0f, true));
    g.drawText (code, codeRow.withX (x + 68).withWidth (juce::jmax (0, L - 116)), juce::Justification::centredLeft,
                true);

    // The glow lies outside the button's bounds, where the button itself cannot draw. The card is
    // painted before its children, so the button comes out on top of it.
    OverlayPainting::drawOuterGlow (g, supportButton);
}
