/*
 * Draws two stacked level bars with peak marks inside a bevelled frame. It paints from back to
 * front: the background and edges, then for each channel the well, the gradient fill and the peak
 * mark. MeterMath::barFraction turns each amplitude into a share of the bar's width, and nothing
 * here decays or holds a value over time.
 */
#include "drumeditor/ui/HorizontalMeter.h"
#include "lookandfeel/Palette.h"
#include "drumeditor/MeterMath.h"

void HorizontalMeter::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    g.setGradientFill (juce::ColourGradient (Palette::screenTop, 0.0f, y, Palette::screenBottom, 0.0f, y + h, false));
    g.fillRect (b);
    g.setColour (Palette::screenShade);
    g.fillRect (x, y, w, 1.0f);
    g.fillRect (x, y, 1.0f, h);
    g.setColour (Palette::screenLight);
    g.fillRect (x, y + h - 1.0f, w, 1.0f);
    g.fillRect (x + w - 1.0f, y, 1.0f, h);
    g.setColour (Palette::accent.withAlpha (0.05f));
    g.drawRect (x + 1.0f, y + 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 1.0f);

    const float bx = x + 2.0f, bw = w - 4.0f;
    // Five pixels go to the two-pixel insets and the one-pixel gap, and the rest is halved: with h
    // = 25 each bar is 10 high, at y + 2 and y + 13.
    const float bh = (h - 5.0f) * 0.5f;
    const float rows[2] = { y + 2.0f, y + 2.0f + bh + 1.0f };
    const float levels[2] = { levelL, levelR };
    const float peaks[2] = { peakL, peakR };
    for (int i = 0; i < 2; ++i)
    {
        g.setColour (Palette::meterWell);
        g.fillRect (bx, rows[i], juce::jmax (0.0f, bw), juce::jmax (0.0f, bh));
        const float f = MeterMath::barFraction (levels[i]);
        if (f > 0.0f)
        {
            // The gradient spans the full bar width, not just the filled part, so a given position
            // keeps its colour at every level.
            juce::ColourGradient fill (Palette::meterLow, bx, 0.0f, Palette::meterHigh, bx + bw, 0.0f, false);
            fill.addColour (0.55, Palette::meterMid);
            g.setGradientFill (fill);
            g.fillRect (bx, rows[i], juce::jmax (bw * f, 0.0f), bh);
            g.setColour (Palette::sheen.withAlpha (0.2f));
            g.fillRect (bx + bw * f - 1.0f, rows[i], 1.0f, bh);
        }
        const float p = MeterMath::barFraction (peaks[i]);
        if (p > 0.0f)
        {
            g.setColour (juce::Colour (MeterMath::peakColour (p)));
            // jmin keeps the mark inside the bar: with bw = 100 and p = 1 it starts at bx + 98.5
            // instead of bx + 100.
            g.fillRect (juce::jmin (bx + bw - 1.5f, bx + bw * p), rows[i], 1.5f, bh);
        }
    }
}
