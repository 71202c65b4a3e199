/*
 * Paints a fixed list of numbered steps as stacked cards above one button that opens the manual
 * through the given UrlOpener. The step list decides how many cards there are: the layout makes
 * one rectangle per step and painting pairs the two lists by index. The step cards are painted and
 * are not child components, so their rectangles are worked out again on each paint.
 */
#include "editor/overlays/QuickStartOverlay.h"
#include "lookandfeel/Palette.h"
#include "editor/overlays/OverlayPainting.h"
#include "editor/commands/WebPages.h"

using OverlayPainting::colour;
using OverlayPainting::font;

QuickStartOverlay::QuickStartOverlay (UrlOpener& u)
    : BlurredModalOverlayBase ("QUICK START GUIDE", 540, 418)
    , urls (u)
{
    manualButton.setLookAndFeel (&tabLook);
    addAndMakeVisible (manualButton);
    manualButton.onClick = [this] { urls.open (WebPages::howToUse()); };
}

QuickStartOverlay::~QuickStartOverlay()
{
    // The look is shared and lives outside this object, so the button lets go of it before it is
    // destroyed.
    manualButton.setLookAndFeel (nullptr);
}

const std::vector<QuickStartOverlay::Step>& QuickStartOverlay::steps()
{
    static const std::vector<Step> list{
        { "1", "Drop or Import Any Song or Drum Loop",
          "Drag an audio file (.wav, .mp3, .flac, .aiff) onto ZORVEL or click Browse Files. Choose Full Mix or Drums "
          "Only." },
        { "2", "AI Separation & Interactive Beat Grid",
          "ZORVEL separates your mix and drum channels and maps the beat grid. Use Dynamic BPM or drag the bars "
          "directly to fine-tune timing." },
        { "3", "Extract One-Shots & Drag MIDI to Your DAW",
          "Audition V1-V4 hits in Sample Extractor and drag WAVs or MIDI straight into your DAW." }
    };
    return list;
}

// On a card 418 high the area is 336 high, and three cards with two gaps use 266 of it, ending 330
// below the card's top. The button starts at 374.
std::vector<juce::Rectangle<int>> QuickStartOverlay::stepCards (juce::Rectangle<int> card)
{
    // The steps end above the manual button's row.
    juce::Rectangle<int> area (card.getX() + 24, card.getY() + 64, juce::jmax (0, card.getWidth() - 48),
                               juce::jmax (0, card.getHeight() - 64 - 18));
    std::vector<juce::Rectangle<int>> cards;
    for (size_t i = 0; i < steps().size(); ++i)
    {
        // removeFromTop takes no more than what is left, so on a short card the last rectangles
        // shrink, down to zero height, while their number stays the same.
        cards.push_back (area.removeFromTop (82));
        area.removeFromTop (10);
    }
    return cards;
}

void QuickStartOverlay::layoutContent (juce::Rectangle<int> card)
{
    // Half the button's width of 176 is 88, which centres it: on a card 540 wide it starts at 182
    // and leaves 182 on the right.
    manualButton.setBounds (card.getX() + card.getWidth() / 2 - 88, card.getY() + card.getHeight() - 44, 176, 28);
}

void QuickStartOverlay::paintContent (juce::Graphics& g, juce::Rectangle<int> card)
{
    const auto cards = stepCards (card);
    for (size_t i = 0; i < cards.size(); ++i)
    {
        const auto c = cards[i];
        // Space is handed out from the top, so once one card is empty the ones after it are empty
        // too.
        if (c.getHeight() <= 0)
            break;
        const auto& s = steps()[i];
        g.setColour (Palette::field);
        g.fillRect (c);
        g.setColour (Palette::sheen.withAlpha (0.05f));
        g.drawRect (c, 1);

        const juce::Rectangle<int> num (c.getX() + 14, c.getY() + 14, 26, 26);
        g.setColour (Palette::litWell);
        g.fillRect (num);
        g.setColour (Palette::accent.withAlpha (0.45f));
        g.drawRect (num, 1);
        g.setColour (Palette::textWhite);
        g.setFont (font (13.0f, true));
        g.drawText (s.number, num, juce::Justification::centred, false);

        // The text starts 52 in, which is 12 past the number box (14 + 26), and the width less 66
        // leaves 14 free on the right.
        g.drawFittedText (s.title, { c.getX() + 52, c.getY() + 14, c.getWidth() - 66, 20 },
                          juce::Justification::centredLeft, 1, 0.9f);
        g.setFont (font (12.0f));
        g.setColour (Palette::textMuted);
        g.drawFittedText (s.body, { c.getX() + 52, c.getY() + 36, c.getWidth() - 66, 40 }, juce::Justification::topLeft,
                          3, 1.0f);
    }
}
