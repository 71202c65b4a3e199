/*
 * Draws a label as a screen box with its text on top, along one of three paths. A disabled label
 * gets a flat box with faint centred text and returns early. An enabled one has its text split by
 * ReadoutRun: without a small run it is drawn in one piece, otherwise run by run in two font
 * sizes. Both enabled paths measure first and shrink the font only when the text is too wide.
 */
#include "DigitalScreenLF.h"
#include "Palette.h"
#include "DrawingRecipes.h"
#include "ReadoutRun.h"

void DigitalScreenLF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds().toFloat();
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const auto text = label.getText();
    auto font = label.getFont();

    if (! label.isEnabled())
    {
        g.setColour (Palette::screenTop);
        g.fillRect (bounds);
        g.setColour (juce::Colours::white.withAlpha (0.02f));
        g.drawRect (bounds, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.setFont (font);
        g.drawText (text, bounds, juce::Justification::centred, false);
        return;
    }

    fillScreenBox (g, bounds, label.findColour (juce::Label::outlineColourId).withAlpha (0.15f));
    g.setColour (label.findColour (juce::Label::textColourId));
    // The text keeps 4 px free at each side and 2 px above and below; the clamp keeps a tiny label
    // from giving a negative size.
    const float avail = juce::jmax (w - 8.0f, 0.0f);
    const float hi = juce::jmax (h - 4.0f, 0.0f);

    const auto runs = ReadoutRun::usesRuns (text) ? ReadoutRun::split (text) : std::vector<ReadoutRun>();
    const bool anySmall = std::any_of (runs.begin(), runs.end(), [] (const ReadoutRun& r) { return r.small; });

    if (! anySmall)
    {
        const float width = font.getStringWidthFloat (text);
        if (avail < width)
            font = font.withHeight (font.getHeight() * ReadoutRun::shrinkFactor (avail, width));
        g.setFont (font);
        g.drawText (text, juce::Rectangle<float> (x + 4.0f, y + 2.0f, avail, hi).toNearestInt(),
                    label.getJustificationType(), false);
        return;
    }

    auto small = font.withHeight (font.getHeight() * 0.72f);
    // Captures both fonts by reference, so the second call measures the shrunken ones.
    const auto measure = [&]
    {
        float total = 0.0f;
        for (const auto& r : runs)
            total += (r.small ? small : font).getStringWidthFloat (r.text);
        return total;
    };
    float total = measure();
    if (avail < total)
    {
        font = font.withHeight (font.getHeight() * ReadoutRun::shrinkFactor (avail, total));
        // Taken again from the new height to keep the ratio: 20 and 14.4 become 10 and 7.2 at a
        // factor of 0.5.
        small = font.withHeight (font.getHeight() * 0.72f);
        total = measure();
    }

    const float normalTop = y + 2.0f + (hi - font.getHeight()) / 2.0f;
    // Adding the difference in ascent puts both sizes on one baseline.
    const float smallTop = normalTop + font.getAscent() - small.getAscent();
    // Text still too wide after shrinking starts at the left margin.
    float runX = x + 4.0f + juce::jmax ((avail - total) / 2.0f, 0.0f);
    for (const auto& r : runs)
    {
        const auto& f = r.small ? small : font;
        const float rw = f.getStringWidthFloat (r.text);
        g.setFont (f);
        g.drawText (r.text,
                    juce::Rectangle<float> (runX, r.small ? smallTop : normalTop, rw + 2.0f, f.getHeight() + 1.0f),
                    juce::Justification::topLeft, false);
        runX += rw;
    }
}
