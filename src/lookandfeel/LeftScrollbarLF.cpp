/*
 * Forwards to the shared bar drawing, with true in place of the bar's own orientation and with
 * hover and press merged into one flag.
 */
#include "LeftScrollbarLF.h"
#include "ZorvelScrollbarLF.h"

void LeftScrollbarLF::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height, bool,
                                     int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    ZorvelScrollbarLF::drawBar (g, x, y, width, height, true, thumbStart, thumbSize, isMouseOver || isMouseDown);
}
