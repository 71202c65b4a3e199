/*
 * Draws toggles as a lit well or a silicone body with a shadowed caption. Both drawing methods ask
 * isUnavailable first, and its answer overrides toggle, hover and press alike. They must keep
 * using the same test and the same shift, or the caption would drift from its background or look
 * active on a darkened body.
 */
#include "SiliconeToggleLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

SiliconeToggleLF::SiliconeToggleLF()
{
    setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.4f));
    setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.5f));
    setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}

void SiliconeToggleLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                             bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const bool available = ! isUnavailable (button);
    // Being held lights the button before its toggle state changes, so an off toggle shows the
    // well during the press.
    const bool lit = available && (button.getToggleState() || down);
    // Only an available button moves, by 1 pixel; an unavailable one stays put even if down is
    // true.
    const float p = available && down ? 1.0f : 0.0f;

    if (lit)
        return fillLitWell (g, bounds, colour, Palette::accent.withAlpha (0.4f), 1.5f, 1.0f, 0.0f, p);
    fillSiliconeBody (g, bounds.translated (0.0f, p), colour, highlighted && available,
                      available ? SiliconeDimming::none : SiliconeDimming::darkened);
}

juce::Font SiliconeToggleLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZorvelFonts::sans (13.0f, true);
}

void SiliconeToggleLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    const bool available = ! isUnavailable (button);
    const bool toggled = button.getToggleState();
    // An unavailable toggle loses its on colour too, so its caption looks the same whether it is
    // on or off.
    const auto colour = available
        ? button.findColour (toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
        : Palette::panel.darker (0.3f);
    const bool embossed = available && toggled;
    const auto shadow = juce::Colours::black.withAlpha (embossed ? 0.7f : (available ? 0.8f : 0.95f));
    const float p = available && down ? 1.0f : 0.0f;
    drawShadowedText (g, button.getButtonText(), button.getLocalBounds().toFloat().translated (0.0f, p),
                      getTextButtonFont (button, button.getHeight()), colour, shadow, embossed ? 1.0f : -1.0f, false);
}
