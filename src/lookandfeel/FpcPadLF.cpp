/*
 * Draws a pad as a rounded, tinted face with a caption strip along the bottom and an icon centred
 * above it. The background pass paints the face and the text pass adds caption and icon. Both
 * repeat the same 4 px margin and 2 px press offset, which must agree for the contents to move
 * with the face.
 */
#include "FpcPadLF.h"
#include "DrawingRecipes.h"
#include "EmbeddedIcons.h"
#include "ZorvelFonts.h"

void FpcPadLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& padColour,
                                     bool highlighted, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool available = ! isUnavailable (button);
    // Unlike the offset below, this ignores availability, so the unavailable case has to return
    // before the active colours are used.
    const bool active = down || button.getToggleState();
    const float p = available && down ? 2.0f : 0.0f;
    const auto area = clampedRect (4.0f, 4.0f, w - 8.0f, h - 8.0f);
    if (area.isEmpty())
        return;

    // This plate does not move with a press, so 2 px of it show above the lowered face.
    g.setColour (juce::Colour (0xff12141a));
    g.fillRoundedRectangle (area, 6.0f);

    const auto face = area.translated (0.0f, p);
    if (! available)
    {
        g.setColour (juce::Colour (0xff07080b));
        g.fillRoundedRectangle (face, 6.0f);
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.drawRoundedRectangle (face, 6.0f, 1.0f);
        return;
    }
    // The tint's strength shows the state, and active wins over hovered. The dark plate shows
    // through the translucent face.
    g.setColour (padColour.withAlpha (active ? 0.85f : (highlighted ? 0.35f : 0.12f)));
    g.fillRoundedRectangle (face, 6.0f);
    g.setColour (active ? padColour.withAlpha (1.0f) : padColour.withAlpha (0.4f));
    g.drawRoundedRectangle (face, 6.0f, 1.5f);
}

void FpcPadLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool available = ! isUnavailable (button);
    const bool active = down || button.getToggleState();
    const float p = available && down ? 2.0f : 0.0f;
    const auto area = clampedRect (4.0f, 4.0f + p, w - 8.0f, h - 8.0f);
    // The caption takes up to 16 px and has priority: a pad 24 px high or less gives it the whole
    // height inside the margins and has no room for an icon.
    const float strip = juce::jmin (h - 8.0f, 16.0f);

    const auto captionColour = ! available ? juce::Colours::white.withAlpha (0.2f)
        : active                           ? juce::Colours::white
                                           : juce::Colours::white.withAlpha (0.7f);
    // Drawn before the icon is checked, so a pad without a usable icon still shows its name.
    drawShadowedText (g, button.getButtonText(),
                      clampedRect (area.getX(), area.getBottom() - strip, area.getWidth(), strip),
                      ZorvelFonts::arial (10.0f, true), captionColour, std::nullopt, 0.0f, true);

    const auto icon = EmbeddedIcons::image (padIconFor (button.getButtonText()));
    // A 60 x 60 pad leaves 36 px above the strip and 52 px across, so the icon is 0.55 x 36 = 19.8
    // px.
    const float side = 0.55f * juce::jmin (h - 8.0f - strip, w - 8.0f);
    if (! icon.isValid() || side <= 0.0f)
        return;
    const auto above = clampedRect (area.getX(), area.getY(), area.getWidth(), area.getHeight() - strip);
    const float opacity = ! available ? 0.2f : active ? 1.0f : highlighted ? 0.9f : 0.5f;
    // The icon is drawn in its own colours, so the state can only show through the opacity.
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (icon, juce::Rectangle<float> (side, side).withCentre (above.getCentre()),
                 juce::RectanglePlacement::centred, false);
    // Restores full opacity for whatever is drawn next with this context.
    g.setOpacity (1.0f);
}
