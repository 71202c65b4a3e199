/*
 * Sizes and places a tooltip from its text width, then paints it. Measuring and painting share
 * tipFont, so the text fits the box computed for it.
 */
#include "CustomTooltipLF.h"
#include "ZorvelFonts.h"

juce::Font CustomTooltipLF::tipFont()
{
    return ZorvelFonts::sans (12.0f, true);
}

juce::Rectangle<int> CustomTooltipLF::boundsFor (int textWidth, juce::Point<int> screenPos, juce::Rectangle<int> area)
{
    const int w = textWidth + 18;
    const int h = 24;
    int left = screenPos.x - w / 2;
    // At a height of 24 px this leaves a gap of 12 px above the mouse, unless the limits below
    // move the tip.
    int top = screenPos.y - 36;

    // jlimit needs its lower bound not to exceed the upper, so a tip too wide for the area is
    // pinned to the left and cut to the area's width on return. Otherwise it slides: w = 100 at x
    // = 30 would start at -20 and moves to 0.
    if (w >= area.getWidth())
        left = area.getX();
    else
        left = juce::jlimit (area.getX(), area.getRight() - w, left);

    if (area.getHeight() < 25)
        top = area.getY();
    else
        top = juce::jlimit (area.getY(), area.getBottom() - h, top);

    return { left, top, juce::jmin (w, area.getWidth()), juce::jmin (h, area.getHeight()) };
}

juce::Rectangle<int> CustomTooltipLF::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                        juce::Rectangle<int> parentArea)
{
    return boundsFor (tipFont().getStringWidth (tipText), screenPos, parentArea);
}

void CustomTooltipLF::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillRect (0, 0, width, height);
    g.setColour (juce::Colours::white);
    g.setFont (tipFont());
    g.drawFittedText (text, 6, 2, width - 12, height - 4, juce::Justification::centred, 1);
}
