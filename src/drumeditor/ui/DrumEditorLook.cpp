/*
 * Gives the drum editor's controls their colours and fonts. The constructor sets the colours once,
 * and JUCE calls the font methods whenever it lays out or draws a control, with LookAndFeel_V4
 * supplying the rest. An instance must outlive its use by any component, so a component clears its
 * look-and-feel before the instance goes away.
 */
#include "drumeditor/ui/DrumEditorLook.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

DrumEditorLook::DrumEditorLook()
{
    setColour (juce::ComboBox::backgroundColourId, Palette::panel);
    setColour (juce::ComboBox::textColourId, Palette::text);
    setColour (juce::ComboBox::outlineColourId, Palette::screenLight);
    setColour (juce::ComboBox::arrowColourId, Palette::text);
    setColour (juce::PopupMenu::backgroundColourId, Palette::background);
    setColour (juce::PopupMenu::textColourId, Palette::text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent);
    setColour (juce::TextButton::buttonColourId, Palette::panel);
    // The on state has its own fill and its own text colour, so change this together with
    // textColourOnId to keep the caption readable.
    setColour (juce::TextButton::buttonOnColourId, Palette::accent);
    setColour (juce::TextButton::textColourOffId, Palette::text);
    setColour (juce::TextButton::textColourOnId, Palette::shade);
    setColour (juce::Slider::trackColourId, Palette::screenLight);
    setColour (juce::Slider::backgroundColourId, Palette::meterWell);
    setColour (juce::Slider::rotarySliderOutlineColourId, Palette::screenLight);
    setColour (juce::Slider::textBoxTextColourId, Palette::textWhite);
    setColour (juce::Slider::textBoxOutlineColourId, Palette::clear);
    setColour (juce::BubbleComponent::backgroundColourId, Palette::panel);
    setColour (juce::BubbleComponent::outlineColourId, Palette::accent);
    setColour (juce::TooltipWindow::backgroundColourId, Palette::panel);
}

juce::Font DrumEditorLook::getComboBoxFont (juce::ComboBox& box)
{
    // Half the box height, capped at 13: a box 20 pixels high gets size 10, and from 26 pixels up
    // the size stays at 13.
    return ZorvelFonts::sans (juce::jmin (13.0f, box.getHeight() * 0.5f));
}

juce::Font DrumEditorLook::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return ZorvelFonts::sans (juce::jmin (13.0f, buttonHeight * 0.5f), true);
}

juce::Font DrumEditorLook::getPopupMenuFont()
{
    return ZorvelFonts::sans (14.0f);
}

juce::Font DrumEditorLook::getSliderPopupFont (juce::Slider&)
{
    return ZorvelFonts::sans (12.0f, true);
}

juce::Label* DrumEditorLook::createSliderTextBox (juce::Slider& slider)
{
    // The base class builds the label with its colours and behaviour, and only the font is
    // replaced. The slider takes ownership of the returned label.
    auto* l = juce::LookAndFeel_V4::createSliderTextBox (slider);
    l->setFont (ZorvelFonts::sans (12.0f));
    return l;
}
