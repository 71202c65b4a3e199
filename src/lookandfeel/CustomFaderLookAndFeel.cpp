/*
 * Draws a vertical fader from back to front: groove, level bar, tick marks, then the cap, which
 * must come last to cover what lies beneath it. The slider's minimum decides whether the bar grows
 * from a centre line or up from the end position.
 */
#include "CustomFaderLookAndFeel.h"
#include "Palette.h"
#include "DrawingRecipes.h"

void CustomFaderLookAndFeel::drawLinearSlider (juce::Graphics& g, int xi, int yi, int widthi, int heighti,
                                               float sliderPos, float minSliderPos, float maxSliderPos,
                                               juce::Slider::SliderStyle, juce::Slider& slider)
{
    const float x = (float) xi, y = (float) yi, width = (float) widthi, height = (float) heighti;
    const auto tc = slider.findColour (juce::Slider::thumbColourId);
    const float tx = x + (width - 5.0f) / 2.0f;

    g.setColour (Palette::screenTop);
    g.fillRoundedRectangle (tx, y, 5.0f, height, 2.5f);
    g.setColour (Palette::panel);
    g.drawRoundedRectangle (tx + 0.5f, y + 0.5f, 4.0f, juce::jmax (height - 1.0f, 0.0f), 2.5f, 1.0f);

    const auto level = [&] (float top, float d)
    {
        g.setColour (tc.withAlpha (0.85f));
        g.fillRoundedRectangle (tx + 1.0f, top, 3.0f, d, 1.5f);
        g.setColour (tc.brighter (0.5f));
        g.fillRect (tx + 2.0f, top, 1.0f, d);
    };
    if (slider.getMinimum() < 0.0)
    {
        // The bar spans from the midpoint of the two end positions to the cap, on either side. As
        // y grows downwards, the smaller value is its top: c = 100 and sliderPos = 60 give a bar
        // from 60 to 100.
        const float c = (minSliderPos + maxSliderPos) / 2.0f;
        const float d = std::abs (c - sliderPos);
        if (d > 0.5f)
            level (juce::jmin (sliderPos, c), d);
        g.setColour (tc.brighter (0.2f));
        g.fillRect (tx - 3.0f, c - 0.5f, 11.0f, 1.0f);
    }
    else
    {
        // Here maxSliderPos is the bar's lower end, so it needs the larger y: 150 against a
        // sliderPos of 60 gives 90 px, and a zero or negative length draws no bar.
        const float d = maxSliderPos - sliderPos;
        if (d > 0.0f)
            level (sliderPos, d);
    }

    g.setColour (juce::Colour (0xff3a424a));
    // Eleven ticks divide the height into tenths, with long ones at 0, 5 and 10.
    for (int i = 0; i <= 10; ++i)
    {
        const float ty = y + height * (float) i / 10.0f - 0.5f;
        const float length = (i % 5 == 0) ? 6.0f : 3.0f;
        g.fillRect (tx - length - 4.0f, ty, length, 1.0f);
        g.fillRect (tx + 9.0f, ty, length, 1.0f);
    }

    drawFaderCap (g, { x + (width - 16.0f) / 2.0f, sliderPos - 11.0f, 16.0f, 22.0f }, true, tc,
                  slider.isMouseOverOrDragging(), slider.isMouseButtonDown());
}
