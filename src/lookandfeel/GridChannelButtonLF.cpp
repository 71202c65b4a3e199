/*
 * Paints a row button in two zones: an LED column at the left and a silicone body over the
 * remaining width. The background step draws both zones and the text step adds the caption on top;
 * both pass on the pressed state. The toggle state reaches just the LED, while the body takes its
 * colour from the button, which falls back to the colours set in the constructor.
 */
#include "GridChannelButtonLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

GridChannelButtonLF::GridChannelButtonLF()
{
    setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.4f));
    setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.25f));
    setColour (juce::TextButton::textColourOnId, juce::Colours::white.withAlpha (0.9f));
}

void GridChannelButtonLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    // A button narrower than 18 pixels gives its whole width to the LED column: at 12 wide, led is
    // 12 and the width asked for the body is 0.
    const float led = juce::jmin (w, 18.0f);
    const float p = pressOffset (down);
    const auto body = clampedRect (led, p, w - led, h);

    if (! button.isEnabled())
    {
        g.setColour (Palette::screenTop);
        g.fillRect (body);
        // The outline is skipped when no body is left, but the dead LED is still drawn.
        if (! body.isEmpty())
        {
            g.setColour (juce::Colours::white.withAlpha (0.02f));
            g.drawRect (body, 1.0f);
        }
        drawChannelLed (g, 4.0f, h / 2.0f - 4.0f + p, LedStyle::channel, LedState::dead);
        return;
    }

    fillSiliconeBody (g, body, button.findColour (juce::TextButton::buttonColourId), highlighted,
                      SiliconeDimming::none);
    drawChannelLed (g, 4.0f, h / 2.0f - 4.0f + p, LedStyle::channel,
                    button.getToggleState() ? LedState::lit : LedState::unlit);
}

juce::Font GridChannelButtonLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZorvelFonts::sans (10.0f, true);
}

void GridChannelButtonLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    drawTextBesideLed (g, button, getTextButtonFont (button, button.getHeight()), down);
}
