/*
 * Paints an action pad in two steps: the background callback takes the body and LED from a picture
 * cache, and the text callback draws the label straight onto it. Both work out the lit state and
 * the press offset in the same way, so the label moves and changes colour together with the body.
 * A pad counts as lit while it is held down as well as while it is toggled on.
 */
#include "ActionPadButtonLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

void ActionPadButtonLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool down)
{
    const bool lit = down || button.getToggleState();
    // Each state has its own bit, so every combination gets its own cached picture: a toggled idle
    // pad gives 1, a held and hovered one 1 + 2 + 4 = 7. Any new state that drawBody reads must
    // get a bit here, or the cache would return the picture of another state.
    const int flags = (lit ? 1 : 0) | (highlighted ? 2 : 0) | (down ? 4 : 0);
    bodies.draw (g, button.getWidth(), button.getHeight(), flags,
                 [&] (juce::Graphics& bg)
                 { drawBody (bg, (float) button.getWidth(), (float) button.getHeight(), lit, highlighted, down); });
}

void ActionPadButtonLF::drawBody (juce::Graphics& g, float w, float h, bool lit, bool highlighted, bool down)
{
    const float p = pressOffset (down);
    const float c = ledColumnWidth (h);
    const auto body = clampedRect (0.0f, p, w - c, h);

    if (lit)
        fillLitWell (g, body, Palette::accent.withAlpha (0.25f), Palette::accent.withAlpha (0.85f), 1.5f, 1.2f);
    else
        fillSiliconeBody (g, body, juce::Colour (0xff2c333d), highlighted, SiliconeDimming::none);

    const float d = ledDiameter (h);
    // The LED's centre lies 0.72 of the column width from the right edge and shares the press
    // offset p. At h = 40 the column is 20.8 wide, the LED 9.2, and its centre about 15 px from
    // the edge.
    const juce::Rectangle<float> led (w - 0.72f * c - d / 2.0f, p + h / 2.0f - d / 2.0f, d, d);
    const auto highlightSpot = clampedRect (led.getX() + 2.0f, led.getY() + 1.0f, d - 4.0f, d - 4.0f);
    if (lit)
    {
        const auto centre = led.getCentre();
        // The gradient's radius is 1.3 d, longer than the halo ellipse, so the red has not yet
        // faded out where the halo ends.
        g.setGradientFill (juce::ColourGradient (Palette::red.withAlpha (0.4f), centre.x, centre.y,
                                                 juce::Colours::transparentBlack, centre.x, led.getY() - 0.8f * d,
                                                 true));
        g.fillEllipse (led.expanded (2.0f));
        g.setColour (Palette::red.brighter (0.2f));
        g.fillEllipse (led);
        g.setColour (juce::Colours::white.withAlpha (0.4f));
        g.fillEllipse (highlightSpot);
    }
    else
    {
        g.setColour (Palette::ledOff);
        g.fillEllipse (led);
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.fillEllipse (highlightSpot);
    }
}

void ActionPadButtonLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool lit = down || button.getToggleState();
    const float p = pressOffset (down);
    const auto area = clampedRect (0.0f, p, w - ledColumnWidth (h), h);
    const auto font = ZorvelFonts::arial (juce::jlimit (9.5f, 13.5f, h * 0.28f), true);
    if (lit)
        drawShadowedText (g, button.getButtonText(), area, font, juce::Colours::white.withAlpha (0.95f),
                          juce::Colours::black.withAlpha (0.75f), 1.0f, false);
    else
        drawShadowedText (g, button.getButtonText(), area, font,
                          highlighted ? juce::Colours::white : juce::Colours::white.withAlpha (0.75f),
                          juce::Colours::black.withAlpha (0.8f), -1.0f, false);
}
