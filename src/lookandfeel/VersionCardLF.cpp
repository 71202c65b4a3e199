/*
 * Draws a button as a card in two passes. The background pass works out the button's state, looks
 * for a matching picture in a small cache, renders one through drawBody when there is none, and
 * copies it to the screen. The text pass is not cached: it works out the same state again and
 * draws the title with a subtitle derived from it. Both passes must agree on the lit rule and on
 * the 2 px press offset, or the text would slide against its card.
 */
#include "VersionCardLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"
#include <algorithm>
#include <cmath>

void VersionCardLF::drawBody (juce::Graphics& g, float w, float h, bool lit, bool available, bool highlighted,
                              bool down)
{
    const float p = available && down ? 2.0f : 0.0f;

    if (lit)
    {
        fillLitWell (g, { 0.0f, 0.0f, w, h }, Palette::panel, Palette::accent.withAlpha (0.4f), 1.0f, 1.0f, 0.5f, p);
    }
    else
    {
        fillSiliconeBody (g, { 0.0f, 0.0f, w, h }, Palette::panel, highlighted && available,
                          available ? SiliconeDimming::none : SiliconeDimming::faded);
    }

    if (! available)
        return;

    // The waveform mark behind the title.
    g.setColour (lit ? Palette::accentBright.withAlpha (0.15f) : juce::Colours::white.withAlpha (0.04f));
    // The mark is centred 4 px below the middle of the card and follows the press: for h = 40 this
    // gives 24, or 26 while held.
    const float cy = 1.0f + p + (h - 2.0f) / 2.0f + 4.0f;
    const int bars = barCount (w);
    for (int i = 1; i <= bars; ++i)
    {
        const float xi = 1.0f + 5.0f * (float) i;
        // The half height swings between 2 and 7 px; the first bar (xi = 6) gets 5 * sin(1.2) + 2,
        // about 6.7.
        const float a = 5.0f * std::abs (std::sin (0.2f * xi)) + 2.0f;
        g.drawRoundedRectangle (xi, cy - a, 1.5f, 2.0f * a, 0.5f, 1.0f);
    }
}

void VersionCardLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                          bool highlighted, bool down)
{
    const int w = button.getWidth(), h = button.getHeight();
    if (w <= 0 || h <= 0)
        return;
    const bool available = ! isUnavailable (button);
    const bool lit = available && (down || button.getToggleState());
    // At least 1, so a context that shrinks its drawing still gets a picture at full logical size.
    const float scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // The scale enters the key as whole percent (1.5 becomes 150), so keys compare exactly without
    // float noise.
    const BodyKey key{ w, h, juce::roundToInt (scale * 100.0f), lit, available, highlighted, down };

    auto found = std::find_if (bodies.begin(), bodies.end(), [&key] (const auto& b) { return b.first == key; });
    if (found == bodies.end())
    {
        // Resizing or changing the scale keeps adding keys, so the list stops at 32 pictures and
        // drops the one that was added first.
        if (bodies.size() >= 32)
            bodies.erase (bodies.begin());
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * scale),
                           juce::roundToInt ((float) h * scale), true);
        {
            // The inner scope ends this context before the image is stored and drawn. The
            // transform lets drawBody work in logical pixels at any scale.
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale (scale));
            drawBody (ig, (float) w, (float) h, lit, available, highlighted, down);
        }
        bodies.emplace_back (key, image);
        // Adding to the vector can move its elements, so the iterator is taken again.
        found = bodies.end() - 1;
    }
    g.drawImage (found->second, juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h));
}

juce::String VersionCardLF::subtitleFor (const juce::String& title)
{
    // The first digit found in this order wins: "Version 2" gives "RECONSTRUCT A", and a title
    // without 2, 3 or 4 gives "RAW".
    return title.contains ("2") ? "RECONSTRUCT A"
        : title.contains ("3")  ? "RECONSTRUCT B"
        : title.contains ("4")  ? "RECONSTRUCT C"
                                : "RAW";
}

void VersionCardLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool available = ! isUnavailable (button);
    const bool lit = available && (down || button.getToggleState());
    const float p = available && down ? 2.0f : 0.0f;
    const auto title = button.getButtonText();
    const auto subtitle = subtitleFor (title);
    const float c = p + h / 2.0f;

    g.setFont (ZorvelFonts::arial (11.0f, true));
    g.setColour (lit               ? juce::Colours::white
                     : ! available ? juce::Colours::white.withAlpha (0.2f)
                                   : juce::Colour (0xffd3d3d3));
    g.drawText (title, juce::Rectangle<float> (0.0f, c - 10.0f, w, 12.0f), juce::Justification::centredTop, true);

    g.setFont (ZorvelFonts::arial (9.0f));
    g.setColour (! available ? juce::Colours::white.withAlpha (0.2f)
                     : lit   ? Palette::accentBright.withAlpha (0.8f)
                             : juce::Colour (0xff808080).withAlpha (0.7f));
    g.drawText (subtitle, juce::Rectangle<float> (0.0f, c + 4.0f, w, 12.0f), juce::Justification::centredTop, true);
}
