#include "CustomFaderLookAndFeel.h"

void CustomFaderLookAndFeel::drawLinearSlider (juce::Graphics& g, int xi, int yi, int widthi, int heighti,
                                               float sliderPos, float minSliderPos, float maxSliderPos,
                                               juce::Slider::SliderStyle, juce::Slider& slider)
{
    const float x = (float) xi, y = (float) yi, width = (float) widthi, height = (float) heighti;
    const auto tc = slider.findColour (juce::Slider::thumbColourId);
    const float tx = x + (width - 5.0f) / 2.0f;

    g.setColour (juce::Colour (0xff050608));
    g.fillRoundedRectangle (tx, y, 5.0f, height, 2.5f);
    g.setColour (juce::Colour (0xff1a1c23));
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
        const float c = (minSliderPos + maxSliderPos) / 2.0f;
        const float d = std::abs (c - sliderPos);
        if (d > 0.5f)
            level (juce::jmin (sliderPos, c), d);
        g.setColour (tc.brighter (0.2f));
        g.fillRect (tx - 3.0f, c - 0.5f, 11.0f, 1.0f);
    }
    else
    {
        const float d = maxSliderPos - sliderPos;
        if (d > 0.0f)
            level (sliderPos, d);
    }

    g.setColour (juce::Colour (0xff3a424a));
    for (int i = 0; i <= 10; ++i)
    {
        const float ty = y + height * (float) i / 10.0f - 0.5f;
        const float length = (i % 5 == 0) ? 6.0f : 3.0f;
        g.fillRect (tx - length - 4.0f, ty, length, 1.0f);
        g.fillRect (tx + 9.0f, ty, length, 1.0f);
    }

    const bool pressed = slider.isMouseButtonDown();
    const bool hovered = slider.isMouseOverOrDragging();
    const juce::Colour capTop (0xff5b636c);
    const auto top = pressed ? capTop.brighter (0.2f) : hovered ? capTop.brighter (0.1f) : capTop;
    const float cx = x + (width - 16.0f) / 2.0f, cy = sliderPos - 11.0f;

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (cx, cy + 2.0f, 16.0f, 22.0f, 3.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (cx, cy, 16.0f, 22.0f, 3.0f);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, cy, juce::Colour (0xff1a1c23), 0.0f, cy + 22.0f, false));
    g.fillRoundedRectangle (cx + 1.0f, cy + 1.0f, 14.0f, 20.0f, 2.0f);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff7a8593), 0.0f, cy, juce::Colour (0xff2b3036), 0.0f, cy + 22.0f, false));
    g.fillRoundedRectangle (cx + 2.0f, cy + 2.0f, 12.0f, 18.0f, 1.5f);
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillRect (cx + 1.5f, cy + 10.0f, 13.0f, 2.0f);

    const auto indicator = pressed ? tc.withMultipliedBrightness (1.8f)
        : hovered                  ? tc.withMultipliedBrightness (1.4f)
                                   : tc;
    g.setColour (indicator);
    g.fillRect (cx + 2.5f, cy + 10.5f, 11.0f, 1.0f);
    if (pressed || hovered)
    {
        g.setColour (indicator.withAlpha (0.5f));
        g.fillRect (cx + 2.5f, cy + 9.0f, 11.0f, 4.0f);
    }
}
