/*
 * Draws stem toggles with a radial shade and a channel LED, handing disabled buttons and all
 * caption drawing to the square button base. The column split matches the base's, which keeps the
 * inherited caption aligned with the body. Unlike the base, an enabled button's background does
 * not move when held; it darkens instead.
 */
#include "StemButtonLookAndFeel.h"
#include "DrawingRecipes.h"

void StemButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                  bool highlighted, bool down)
{
    if (! button.isEnabled())
    {
        SquareButtonLookAndFeel::drawButtonBackground (g, button, colour, highlighted, down);
        return;
    }

    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const float led = juce::jmin (w, 18.0f);
    const auto body = clampedRect (led, 0.0f, w - led, h);
    const bool on = button.getToggleState();

    if (! body.isEmpty())
    {
        auto inner = on ? juce::Colours::transparentBlack : juce::Colours::black.withAlpha (0.3f);
        auto outer = juce::Colours::black.withAlpha (on ? 0.15f : 0.5f);
        const float raise = down ? 0.1f : (highlighted ? 0.05f : 0.0f);
        // Hover or press deepens only the outer shade: off and held gives 0.5 + 0.1 = 0.6, on and
        // hovered gives 0.15 + 0.05 = 0.2.
        outer = outer.withAlpha (juce::jmin (1.0f, outer.getFloatAlpha() + raise));

        const auto centre = body.getCentre();
        // Scales with the longer side: a body 82 x 24 gives a radius of 49.2.
        const float radius = 0.6f * juce::jmax (h, w - led);
        g.setGradientFill (juce::ColourGradient (inner, centre.x, centre.y, outer, centre.x + radius, centre.y, true));
        g.fillRect (body);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.drawRect (body, 1.0f);
    }
    drawChannelLed (g, 4.0f, h / 2.0f - 4.0f, LedStyle::channel, on ? LedState::lit : LedState::unlit);
}
