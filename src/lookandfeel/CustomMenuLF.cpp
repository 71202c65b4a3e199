/*
 * Draws flat popup menus and tells JUCE how large each item should be. Measuring and drawing use
 * the same font and matching insets, so a change to one of them has to be made in the other too.
 */
#include "CustomMenuLF.h"
#include "Palette.h"
#include "ZorvelFonts.h"
#include <cmath>

CustomMenuLF::CustomMenuLF()
{
    // These colours serve drawing code that looks them up by id, such as JUCE's own section
    // headers; the overrides below read the palette directly and do not follow a change made here.
    setColour (juce::PopupMenu::backgroundColourId, Palette::background);
    setColour (juce::PopupMenu::textColourId, Palette::text);
    setColour (juce::PopupMenu::headerTextColourId, juce::Colours::white);
}

void CustomMenuLF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (Palette::background);
    g.fillRect (0, 0, width, height);
}

void CustomMenuLF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                      bool isActive, bool isHighlighted, bool, bool, const juce::String& text,
                                      const juce::String& shortcutKeyText, const juce::Drawable*, const juce::Colour*)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (isSeparator)
    {
        // Integer halving puts the line on a whole pixel position: in a separator 7 px high it
        // lies at y + 3.
        const float cy = (float) (y + h / 2);
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.drawLine ((float) (x + 10), cy, (float) (x + 10 + juce::jmax (w - 20, 0)), cy, 1.0f);
        return;
    }

    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (area);
    }

    const juce::Rectangle<int> textArea (x + 12, y, juce::jmax (w - 24, 0), h);
    g.setFont (getPopupMenuFont());
    // The inactive test comes first, so an inactive item stays dimmed even under the mouse.
    g.setColour (! isActive ? Palette::textInactive : isHighlighted ? juce::Colours::white : Palette::text);
    g.drawText (text, textArea, juce::Justification::centredLeft, true);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setColour (isHighlighted ? juce::Colours::white.withAlpha (0.85f) : Palette::textMuted);
        // The shortcut uses the same rectangle as the text, aligned to its other edge.
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

juce::Font CustomMenuLF::getPopupMenuFont()
{
    return ZorvelFonts::sans (12.5f);
}

void CustomMenuLF::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                              int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 7;
        return;
    }
    idealHeight = juce::jmax (standardMenuItemHeight, 24);
    // The 28 px cover the two 12 px insets of drawPopupMenuItem and leave 4 to spare. A text 80.3
    // px wide is rounded up to 81 and asks for 109, which gives it an 85 px text area.
    idealWidth = (int) std::ceil (getPopupMenuFont().getStringWidthFloat (text)) + 28;
}
