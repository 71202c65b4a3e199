/*
 * Draws a toggle in two parts: a narrow LED column at the left and a rectangular body filling the
 * rest. The background method picks one of three looks, testing disabled first, then on, then off,
 * and the text method places the caption beside the LED. Press movement is applied to body and LED
 * together.
 */
#include "SquareButtonLookAndFeel.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

SquareButtonLookAndFeel::SquareButtonLookAndFeel()
{
    setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.4f));
    setColour (juce::TextButton::buttonOnColourId, juce::Colours::white.withAlpha (0.1f));
    setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.5f));
    setColour (juce::TextButton::textColourOnId, juce::Colours::white.withAlpha (0.9f));
}

void SquareButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool highlighted, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    // The LED column is 18 pixels wide, or the whole button if that is narrower, so the body width
    // never goes negative. An 80 x 24 button gets a body 62 wide starting at x = 18.
    const float led = juce::jmin (w, 18.0f);
    const float p = pressOffset (down);
    const auto body = clampedRect (led, p, w - led, h);
    // Places the LED's top 4 pixels above the middle: height 24 gives 8 at rest.
    const float ledY = h / 2.0f - 4.0f + p;

    // Tested before the toggle state, so a disabled button shows a dead LED even if it is on.
    if (! button.isEnabled())
    {
        g.setColour (Palette::screenTop);
        g.fillRect (body);
        if (! body.isEmpty())
        {
            g.setColour (juce::Colours::white.withAlpha (0.02f));
            g.drawRect (body, 1.0f);
        }
        drawChannelLed (g, 4.0f, ledY, LedStyle::square, LedState::dead);
        return;
    }

    if (button.getToggleState())
    {
        g.setColour (Palette::litWell);
        g.fillRect (body);
        // The edge sits 1.5 pixels inside the body on each side, so a body 3 pixels or less across
        // has no room for it and is drawn without one.
        const auto edge =
            clampedRect (body.getX() + 1.5f, body.getY() + 1.5f, body.getWidth() - 3.0f, body.getHeight() - 3.0f);
        if (! edge.isEmpty())
        {
            g.setColour (Palette::accent.withAlpha (0.4f));
            g.drawRect (edge, 1.0f);
        }
        drawChannelLed (g, 4.0f, ledY, LedStyle::square, LedState::lit);
        return;
    }

    // Uses the colour looked up on the button, since the one passed in is ignored.
    fillSiliconeBody (g, body, button.findColour (juce::TextButton::buttonColourId), highlighted,
                      SiliconeDimming::none);
    drawChannelLed (g, 4.0f, ledY, LedStyle::square, LedState::unlit);
}

juce::Font SquareButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return ZorvelFonts::sans (13.0f, true);
}

void SquareButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    drawTextBesideLed (g, button, getTextButtonFont (button, button.getHeight()), down);
}
