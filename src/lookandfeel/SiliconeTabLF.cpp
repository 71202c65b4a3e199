/*
 * Draws text buttons as a raised silicone body or a lit well, with the caption painted separately
 * on top. JUCE calls the background and text methods one after the other, and both derive their
 * vertical shift from pressOffset, so the caption moves with the body. The constructor's colours
 * are defaults that a single button can override.
 */
#include "SiliconeTabLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

SiliconeTabLF::SiliconeTabLF()
{
    setColour (juce::TextButton::buttonColourId, juce::Colours::black.withAlpha (0.4f));
    setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.5f));
    setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}

void SiliconeTabLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                          bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const bool enabled = button.isEnabled();
    // A disabled button stays unlit even when its toggle state is on.
    const bool lit = enabled && (button.getToggleState() || down);
    const float p = pressOffset (down);

    if (lit)
        return fillLitWell (g, bounds, colour, Palette::accent.withAlpha (0.4f), 1.5f, 1.0f, 0.0f, p);
    fillSiliconeBody (g, bounds.translated (0.0f, p), colour, highlighted && enabled,
                      enabled ? SiliconeDimming::none : SiliconeDimming::darkened);
}

juce::Font SiliconeTabLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZorvelFonts::sans (12.5f, true);
}

void SiliconeTabLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const bool enabled = button.isEnabled();
    const bool toggled = button.getToggleState();
    juce::Colour colour;
    // Disabled wins over all else, then toggleable buttons take the on or off colour. Plain action
    // buttons use their own off colour if one was set on the button itself; the constructor's
    // default does not count for isColourSpecified, so the rest fall through to white.
    if (! enabled)
        colour = Palette::panel.darker (0.3f);
    else if (button.isToggleable())
        colour = button.findColour (toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    else if (button.isColourSpecified (juce::TextButton::textColourOffId))
    {
        colour = button.findColour (juce::TextButton::textColourOffId);
        if (! highlighted)
            colour = colour.withAlpha (0.88f);
    }
    else
        colour = highlighted ? juce::Colours::white : juce::Colours::white.withAlpha (0.85f);

    // Follows the toggle state, not the press: a plain button held down gets the lit well but
    // keeps the raised caption shadow.
    const bool embossed = enabled && toggled;
    const auto shadow = juce::Colours::black.withAlpha (embossed ? 0.7f : (enabled ? 0.8f : 0.95f));
    drawShadowedText (g, button.getButtonText(),
                      button.getLocalBounds().toFloat().translated (0.0f, pressOffset (down)),
                      getTextButtonFont (button, button.getHeight()), colour, shadow, embossed ? 1.0f : -1.0f, false);
}
