/*
 * Draws a clock-time ruler and reports wheel movement with the time under the pointer. Painting
 * first draws the label column, which hands back the remaining area, and then places the ticks
 * from SecondsRulerGeometry in it. The two static drawing methods use no component state, so other
 * views can call them. The wheel changes nothing here; a new range arrives through setViewRange.
 */
#include "SecondsRuler.h"
#include "lookandfeel/Palette.h"
#include "SecondsRulerGeometry.h"
#include "lookandfeel/ZorvelFonts.h"

SecondsRuler::SecondsRuler() = default;

void SecondsRuler::setViewRange (double start, double end)
{
    viewStart = start;
    viewEnd = end;
    repaint();
}

juce::Rectangle<int> SecondsRuler::drawLabelColumn (juce::Graphics& g, juce::Rectangle<int> bounds,
                                                    const juce::String& caption)
{
    // The label is cut off the left of this copy and the rest is returned. Bounds of 160 px or
    // less leave an empty area, for which drawSecondsTicks draws nothing.
    auto area = bounds;
    const auto label = area.removeFromLeft (juce::jmin (bounds.getWidth(), 160));
    g.setColour (Palette::rulerBody);
    g.fillRect (label);
    g.setColour (Palette::rulerCaption);
    g.setFont (ZorvelFonts::sans (10.5f, true));
    g.drawText (caption, label, juce::Justification::centred, false);
    g.setColour (Palette::sheen.withAlpha (0.04f));
    g.drawRect (label, 1);
    return area;
}

void SecondsRuler::drawSecondsTicks (juce::Graphics& g, juce::Rectangle<int> area, double start, double end)
{
    const double span = end - start;
    if (! (span > 0.0) || area.isEmpty())
        return;

    g.setFont (ZorvelFonts::sans (10.0f));
    // The bottom 4 px are kept for the tick lines.
    const int labelHeight = juce::jmax (0, area.getHeight() - 4);
    for (const auto& tick : SecondsRulerGeometry::ticks (start, end))
    {
        if (tick.time < start - 0.01 || tick.time > end + 0.01)
            continue;
        // For a view of 10 to 20 s in an area 800 px wide at x 160, the tick at 12 s lands at 320.
        const float x = (float) (area.getX() + (tick.time - start) / span * area.getWidth());
        g.drawLine (x, (float) area.getBottom() - 4.0f, x, (float) area.getBottom(), 1.5f);

        const int ix = (int) x;
        // The end labels sit on the inner side of their ticks, because centred text would run past
        // the area's edges.
        if (tick.isFirst)
            g.drawText (tick.label, ix + 2, area.getY(), 60, labelHeight, juce::Justification::bottomLeft, false);
        else if (tick.isLast)
            g.drawText (tick.label, ix - 60, area.getY(), 60, labelHeight, juce::Justification::bottomRight, false);
        else
            g.drawText (tick.label, ix - 25, area.getY(), 50, labelHeight, juce::Justification::centredBottom, false);
    }
}

void SecondsRuler::paint (juce::Graphics& g)
{
    const auto area = drawLabelColumn (g, getLocalBounds(), "SECONDS");
    g.setColour (Palette::rulerBody);
    g.fillRect (area);
    g.setColour (Palette::sheen.withAlpha (0.04f));
    g.drawRect (area, 1);

    // Must come before the call, as drawSecondsTicks sets a font but no colour.
    g.setColour (Palette::textLight);
    drawSecondsTicks (g, area, viewStart, viewEnd);
}

void SecondsRuler::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Has to match the column width used in drawLabelColumn, or the reported times shift against
    // the ticks.
    const auto area = getLocalBounds().withTrimmedLeft (juce::jmin (getWidth(), 160));
    const double span = viewEnd - viewStart;
    if (e.x < area.getX() || e.x >= getWidth() || e.y < 0 || e.y >= getHeight() || ! (span > 0.0) || ! onWheel)
        return;
    const double f = juce::jlimit (0.0, 1.0, (double) (e.x - area.getX()) / juce::jmax (1, area.getWidth()));
    onWheel (viewStart + f * span, wheel.deltaX, wheel.deltaY);
}
