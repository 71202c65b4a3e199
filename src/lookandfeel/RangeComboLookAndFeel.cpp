/*
 * Paints a combo box with a shortened range name, plus the popup list it opens. The box is painted
 * in one pass: drawComboBox cuts the combo's text down through shownText and centres it across the
 * area from textArea, with the arrow drawn last. The popup rows go through the drawing helper that
 * the time-signature combo also uses, and no state is kept between calls.
 */
#include "RangeComboLookAndFeel.h"
#include "ComboDrawing.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

juce::String RangeComboLookAndFeel::shownText (const juce::String& comboText)
{
    // Matching is case-sensitive and anchored at the start, so "16/4 bars" gives "16/4" and is
    // never taken for "4/4". Text that begins with none of the names passes through whole.
    for (auto* name : { "4/4", "8/4", "16/4", "32/4", "Free" })
        if (comboText.startsWith (name))
            return name;
    return comboText;
}

juce::Font RangeComboLookAndFeel::textFont()
{
    return ZorvelFonts::arial (14.0f);
}

juce::Rectangle<int> RangeComboLookAndFeel::textArea (int width, int height)
{
    // Negative sizes become 0.
    return { 0, 0, juce::jmax (0, width), juce::jmax (0, height) };
}

void RangeComboLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                          juce::ComboBox& box)
{
    fillScreenBox (g, { 0.0f, 0.0f, (float) width, (float) height });
    g.setColour (juce::Colours::white);
    g.setFont (textFont());
    g.drawFittedText (shownText (box.getText()), textArea (width, height), juce::Justification::centred, 1);
    drawComboArrow (g, (float) width - 10.0f, (float) height / 2.0f, 2.5f, juce::Colours::white.withAlpha (0.6f));
}

void RangeComboLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (Palette::background);
    g.fillRect (0, 0, width, height);
}

void RangeComboLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool, bool, const juce::String& text,
                                               const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    drawComboPopupItem (g, area, isSeparator, isActive, isHighlighted, text);
}
