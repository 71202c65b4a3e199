/*
 * Paints a scroll bar as a thin rounded track with a thumb over it. The framework's callback folds
 * hover and press into one flag and hands the rest to a static function, which can also be called
 * without a scroll bar object.
 */
#include "ZorvelScrollbarLF.h"
#include "Palette.h"

void ZorvelScrollbarLF::drawBar (juce::Graphics& g, int x, int y, int width, int height, bool vertical, int thumbStart,
                                 int thumbSize, bool hot)
{
    // The track is 6 px thick and centred across the bar: a 14 px wide vertical bar leaves 4 px on
    // each side.
    const auto track = vertical
        ? juce::Rectangle<float> ((float) x + (float) (width - 6) / 2.0f, (float) y, 6.0f, (float) height)
        : juce::Rectangle<float> ((float) x, (float) y + (float) (height - 6) / 2.0f, (float) width, 6.0f);
    g.setColour (juce::Colour (0xff0a0b0e));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (Palette::screenLight.withAlpha (0.6f));
    g.drawRoundedRectangle (track, 3.0f, 1.0f);

    // Without a thumb size the empty track is all that is drawn.
    if (thumbSize <= 0)
        return;
    // thumbStart is used as a coordinate as it stands and is not added to x or y.
    const auto thumb = vertical ? juce::Rectangle<float> (track.getX(), (float) thumbStart, 6.0f, (float) thumbSize)
                                : juce::Rectangle<float> ((float) thumbStart, track.getY(), (float) thumbSize, 6.0f);
    g.setColour (Palette::accentBright.withAlpha (hot ? 0.35f : 0.15f));
    g.fillRoundedRectangle (thumb, 3.0f);
    g.setColour (Palette::accentBright.withAlpha (0.6f));
    g.drawRoundedRectangle (thumb, 3.0f, 1.0f);
}

void ZorvelScrollbarLF::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                       bool vertical, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    drawBar (g, x, y, width, height, vertical, thumbStart, thumbSize, isMouseOver || isMouseDown);
}
