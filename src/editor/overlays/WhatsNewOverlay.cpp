/*
 * Paints a fixed list of release notes as rows of a boxed tag followed by its text, inside a panel
 * below the card's title. The title carries the installed version, while the rows come from a
 * table in the code, so a new version number does not change them.
 */
#include "editor/overlays/WhatsNewOverlay.h"
#include "lookandfeel/Palette.h"
#include "editor/overlays/OverlayPainting.h"
#include "cloud/UpdateCheck.h"

using OverlayPainting::colour;
using OverlayPainting::font;

WhatsNewOverlay::WhatsNewOverlay()
    : BlurredModalOverlayBase (juce::String::fromUTF8 (u8"RELEASE NOTES \u2014 v") + UpdateCheck::installedVersion, 540,
                               360)
{
}

const std::vector<WhatsNewOverlay::Entry>& WhatsNewOverlay::entries()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Keep the texts plain ASCII: they become juce::String from const char*, which expects that.
    static const std::vector<Entry> list{
        { "ENGINE", "9-channel DrumSep & 4-Stem MelBand-Roformer separation" },
        { "GRID", "Bidirectional Dynamic Anchor & Multi-Anchor Breakdown Bridging" },
        { "SAMPLES", "Medoid & AI Reconstructed V1-V4 one-shots with ms ruler" },
        { "SEQUENCER", "16/32-step Most Frequent MIDI Pattern builder with Drag & Drop" },
        { "METRONOME", "Custom WAV click engine & real-time BPM tempo tracking" },
        { "INTERFACE", "Dark rectangular File, Library, Settings, Help & About menus" }
    };
    return list;
}

void WhatsNewOverlay::paintContent (juce::Graphics& g, juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), w = card.getWidth();
    // The panel stops at 245 pixels, or earlier at the card's bottom edge; a card too short for it
    // gives height 0 instead of a negative one.
    const int panelH = juce::jmax (0, juce::jmin (245, card.getBottom() - (y + 64)));
    const juce::Rectangle<int> panel (x + 24, y + 64, juce::jmax (0, w - 48), panelH);
    g.setColour (Palette::field);
    g.fillRect (panel);
    g.setColour (Palette::sheen.withAlpha (0.05f));
    g.drawRect (panel, 1);

    // With the full panel the list is 245 - 24 = 221 pixels high and six rows of 36 take 216. A
    // seventh entry would get only 5 pixels, so adding one needs more room.
    juce::Rectangle<int> list (x + 40, y + 76, juce::jmax (0, w - 80), juce::jmax (0, panelH - 24));
    for (const auto& e : entries())
    {
        auto entry = list.removeFromTop (36);
        // removeFromTop hands out no more than is left, so an empty row means the list is full.
        if (entry.getHeight() <= 0)
            break;
        const juce::Rectangle<int> tag (entry.getX(), entry.getY() + 7, juce::jmin (entry.getWidth(), 78), 22);
        g.setColour (Palette::tagBody);
        g.fillRect (tag);
        g.setColour (Palette::sheen.withAlpha (0.08f));
        g.drawRect (tag, 1);
        g.setColour (Palette::accent);
        g.setFont (font (10.5f, true));
        g.drawText (e.tag, tag, juce::Justification::centred, true);

        g.setColour (Palette::overlayValue);
        g.setFont (font (12.5f));
        g.drawText (e.text, entry.withTrimmedLeft (tag.getWidth() + 12), juce::Justification::centredLeft, true);
    }
}
