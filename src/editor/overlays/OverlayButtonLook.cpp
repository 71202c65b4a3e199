/*
 * Gives buttons, check boxes, menus, sliders and combo boxes one dark style. The constructor
 * registers default colours by id, which the stock drawing code looks up, while the overridden
 * methods draw button backgrounds and check boxes directly. Text and tick colours are looked up
 * through the component, so one control can override them; button background colours are fixed
 * here.
 */
#include "editor/overlays/OverlayButtonLook.h"
#include "editor/overlays/OverlayPainting.h"

using OverlayPainting::colour;

OverlayButtonLook::OverlayButtonLook()
{
    setColour (juce::PopupMenu::backgroundColourId, colour ("#FF030406"));
    setColour (juce::PopupMenu::textColourId, colour ("#FFC0C8D0"));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, colour ("#FF11141C"));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour (juce::Slider::textBoxTextColourId, colour ("#FFE0E6EE"));
    setColour (juce::Slider::textBoxBackgroundColourId, colour ("#FF050608"));
    setColour (juce::Slider::textBoxOutlineColourId, colour ("#FF1E222B"));
    setColour (juce::Slider::trackColourId, colour ("#FF45A29E"));
    setColour (juce::Slider::backgroundColourId, colour ("#FF11141C"));
    setColour (juce::ComboBox::backgroundColourId, colour ("#FF07090D"));
    setColour (juce::ComboBox::outlineColourId, juce::Colours::white.withAlpha (0.08f));
    setColour (juce::ComboBox::textColourId, colour ("#FFE0E6EE"));
    setColour (juce::ComboBox::arrowColourId, colour ("#FF8892A0"));
    setColour (juce::TextButton::textColourOffId, colour ("#FFC8D2DC"));
    setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    setColour (juce::ToggleButton::textColourId, colour ("#FFC8D2DC"));
    setColour (juce::ToggleButton::tickColourId, colour ("#FF45A29E"));
    setColour (juce::ToggleButton::tickDisabledColourId, colour ("#FF3A404A"));
    setColour (juce::Label::textColourId, colour ("#FFE0E6EE"));
}

// The background colour passed in is ignored, so setting a button's own background colour has no
// effect under this look.
void OverlayButtonLook::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                              bool highlighted, bool down)
{
    const auto r = b.getLocalBounds().toFloat().reduced (0.5f);
    const bool on = b.getToggleState();
    g.setColour (on ? colour ("#FF11141C") : colour ("#FF07090D"));
    // The later state wins: pressed replaces hovered, and hovered replaces the on or off fill.
    if (highlighted)
        g.setColour (colour ("#FF151922"));
    if (down)
        g.setColour (colour ("#FF050608"));
    g.fillRoundedRectangle (r, 4.0f);
    // The outline depends on the toggle state even when hover or press has replaced the fill, so
    // an on button can still be told from an off one.
    g.setColour (on ? colour ("#FF45A29E").withAlpha (0.7f) : juce::Colours::white.withAlpha (highlighted ? 0.16f : 0.09f));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
}

void OverlayButtonLook::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setFont (getTextButtonFont (b, b.getHeight()));
    // A disabled button is shown only by its text, drawn at half opacity.
    g.setColour (b.findColour (b.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                  .withMultipliedAlpha (b.isEnabled() ? 1.0f : 0.5f));
    g.drawFittedText (b.getButtonText(), b.getLocalBounds().reduced (6, 0), juce::Justification::centred, 1, 0.85f);
}

juce::Font OverlayButtonLook::getTextButtonFont (juce::TextButton&, int h)
{
    // Half the height, at most 12.5: a 20 px button gets 10, and anything from 25 px up gets 12.5.
    return OverlayPainting::font (juce::jmin (12.5f, (float) h * 0.5f), true);
}

juce::Font OverlayButtonLook::getComboBoxFont (juce::ComboBox&) { return OverlayPainting::font (12.5f); }
juce::Font OverlayButtonLook::getPopupMenuFont() { return OverlayPainting::font (13.0f); }
// Labels keep the font set on them instead of taking a common size.
juce::Font OverlayButtonLook::getLabelFont (juce::Label& l) { return l.getFont(); }

void OverlayButtonLook::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool highlighted, bool)
{
    const auto h = (float) b.getHeight();
    // The box is centred vertically: in a 24 px high button it runs from y 4 to 20.
    const auto box = juce::Rectangle<float> (2.0f, (h - 16.0f) * 0.5f, 16.0f, 16.0f);
    g.setColour (colour ("#FF07090D"));
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (highlighted ? 0.25f : 0.14f));
    g.drawRoundedRectangle (box, 3.0f, 1.0f);
    if (b.getToggleState())
    {
        g.setColour (b.findColour (juce::ToggleButton::tickColourId));
        // Taking 4 px off each side of the 16 px box leaves an 8 px square as the tick.
        g.fillRoundedRectangle (box.reduced (4.0f), 1.5f);
    }
    g.setColour (b.findColour (juce::ToggleButton::textColourId));
    g.setFont (OverlayPainting::font (12.5f));
    // The box ends at x 18, so trimming 28 leaves a 10 px gap before the text.
    g.drawFittedText (b.getButtonText(), b.getLocalBounds().withTrimmedLeft (28), juce::Justification::centredLeft, 1);
}
