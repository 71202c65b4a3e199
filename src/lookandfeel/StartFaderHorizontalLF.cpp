/*
 * Draws a horizontal fader with its track, level fill, tick marks and cap, and lays out and styles
 * the value box beside it. JUCE asks getSliderLayout for the two areas, creates the box through
 * createSliderTextBox, and passes the resulting slider area to drawLinearSlider. Paint order
 * matters: the cap comes last so that it covers the track and fill beneath it. Labels using this
 * look are painted by drawLabel.
 */
#include "StartFaderHorizontalLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

void StartFaderHorizontalLF::drawLinearSlider (juce::Graphics& g, int xi, int yi, int widthi, int heighti,
                                               float sliderPos, float, float, juce::Slider::SliderStyle,
                                               juce::Slider& slider)
{
    const float x = (float) xi, y = (float) yi, width = (float) widthi, height = (float) heighti;
    const auto tc = slider.findColour (juce::Slider::thumbColourId);
    // Centres the 5-pixel track: with y = 0 and height 30 it starts at 12.5.
    const float ty = y + (height - 5.0f) / 2.0f;

    g.setColour (Palette::screenTop);
    g.fillRoundedRectangle (x, ty, width, 5.0f, 2.5f);
    g.setColour (Palette::panel);
    g.drawRoundedRectangle (x + 0.5f, ty + 0.5f, juce::jmax (width - 1.0f, 0.0f), 4.0f, 2.5f, 1.0f);

    // The filled length from the track's left end to the thumb, never negative; at half a pixel or
    // less the fill is left out.
    const float m = juce::jmax (sliderPos - x, 0.0f);
    if (m > 0.5f)
    {
        // The fill starts 1 pixel in and is 1 pixel shorter, so it still ends exactly at
        // sliderPos.
        const float mm = juce::jmax (m - 1.0f, 0.0f);
        g.setColour (tc.withAlpha (0.85f));
        g.fillRoundedRectangle (x + 1.0f, ty + 1.0f, mm, 3.0f, 1.5f);
        g.setColour (tc.brighter (0.5f));
        g.fillRect (x + 1.0f, ty + 2.0f, mm, 1.0f);
    }

    g.setColour (juce::Colour (0xff3a424a));
    // Eleven ticks split the width into tenths, with long ones at 0, 5 and 10. The half-pixel
    // shift centres each 1-pixel tick on its position, and both rows keep 4 pixels clear of the
    // track.
    for (int i = 0; i <= 10; ++i)
    {
        const float tx = x + width * (float) i / 10.0f - 0.5f;
        const float length = (i % 5 == 0) ? 6.0f : 3.0f;
        g.fillRect (tx, ty - length - 4.0f, 1.0f, length);
        g.fillRect (tx, ty + 9.0f, 1.0f, length);
    }

    drawFaderCap (g, { sliderPos - 10.0f, y + (height - 16.0f) / 2.0f, 20.0f, 16.0f }, false, tc,
                  slider.isMouseOverOrDragging(), slider.isMouseButtonDown());
}

juce::Slider::SliderLayout StartFaderHorizontalLF::layoutFor (juce::Rectangle<int> b)
{
    juce::Slider::SliderLayout layout;
    // The 112 is the 11-pixel left inset, a 23-pixel gap and the 78-pixel value box. A slider 300
    // wide gets a track area from 11 to 199 and a box from 222; below 152 wide the track area
    // stays at 40.
    layout.sliderBounds = { b.getX() + 11, b.getY(), juce::jmax (b.getWidth() - 112, 40), b.getHeight() };
    layout.textBoxBounds = { b.getX() + b.getWidth() - 78, b.getY() + (b.getHeight() - 26) / 2, 78, 26 };
    return layout;
}

juce::Slider::SliderLayout StartFaderHorizontalLF::getSliderLayout (juce::Slider& slider)
{
    return layoutFor (slider.getLocalBounds());
}

juce::Label* StartFaderHorizontalLF::createSliderTextBox (juce::Slider& slider)
{
    // The base class creates the label and the slider takes ownership of it, so it must not be
    // kept or deleted here.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (ZorvelFonts::sans (16.0f, true));
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setColour (juce::Label::outlineColourId, Palette::accent);
    label->setColour (juce::TextEditor::backgroundColourId, Palette::screenTop);
    label->setColour (juce::TextEditor::textColourId, juce::Colours::white);
    label->setColour (juce::TextEditor::outlineColourId, Palette::accent);
    return label;
}

void StartFaderHorizontalLF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds().toFloat();
    fillScreenBox (g, bounds, Palette::accent.withAlpha (label.isMouseOver (true) ? 0.25f : 0.12f));
    // While editing, the label's text editor shows the text; drawing it here too would double it.
    if (label.isBeingEdited())
        return;
    g.setColour (juce::Colours::white);
    g.setFont (getLabelFont (label));
    g.drawText (label.getText(), bounds, juce::Justification::centred, false);
}
