#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The four version cards: pad body, a waveform mark, title and subtitle.
class VersionCardLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    // Number of waveform bars on a card of that width.
    static int barCount (float width) { return juce::jmax (0, ((int) width - 2) / 5 - 2); }

    // The subtitle for a card's title.
    static juce::String subtitleFor (const juce::String& title);

private:
    // The body and waveform mark of one look (size, pixel scale, lit, available, hovered,
    // pressed), drawn once into an image and then only copied: the cards repaint with every
    // change of the panel, and their bodies are many gradients and strokes.
    struct BodyKey
    {
        int w, h, scale100;
        bool lit, available, highlighted, down;
        bool operator== (const BodyKey& o) const
        {
            return w == o.w && h == o.h && scale100 == o.scale100 && lit == o.lit && available == o.available
                && highlighted == o.highlighted && down == o.down;
        }
    };
    static void drawBody (juce::Graphics&, float w, float h, bool lit, bool available, bool highlighted, bool down);
    std::vector<std::pair<BodyKey, juce::Image>> bodies;   // a handful: four cards in a few states
};
