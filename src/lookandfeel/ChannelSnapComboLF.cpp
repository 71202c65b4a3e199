/*
 * Draws the snap combo as a screen box with a shortened, centred text and a small arrow at the
 * right.
 */
#include "ChannelSnapComboLF.h"
#include "ComboDrawing.h"
#include "DrawingRecipes.h"
#include "ZorvelFonts.h"

juce::String ChannelSnapComboLF::shownText (const juce::String& comboText)
{
    auto text = comboText;
    // With "1/4  (beat)" the cut falls at index 3 and leaves "1/4". "(none)" has no two spaces
    // before its bracket, so it arrives whole at the test below.
    const int cut = text.indexOf ("  (");
    if (cut >= 0)
        text = text.substring (0, cut).trim();
    return text == "(none)" ? juce::String ("Off") : text;
}

juce::Font ChannelSnapComboLF::textFont()
{
    return ZorvelFonts::arial (14.0f);
}

juce::Rectangle<int> ChannelSnapComboLF::textArea (int width, int height)
{
    // A box narrower than 10 px gives an empty area, not a negative width.
    return { 0, 0, juce::jmax (0, width - 10), juce::jmax (0, height) };
}

void ChannelSnapComboLF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    fillScreenBox (g, { 0.0f, 0.0f, (float) width, (float) height });
    g.setColour (juce::Colours::white);
    g.setFont (textFont());
    g.drawFittedText (shownText (box.getText()), textArea (width, height), juce::Justification::centred, 1);
    drawComboArrow (g, (float) width - 10.0f, (float) height / 2.0f, 2.5f, juce::Colours::white.withAlpha (0.6f));
}
