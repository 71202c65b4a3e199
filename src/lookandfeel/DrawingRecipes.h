#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

// The drawing pieces the look-and-feel family is built from: the inset read-out pane, the
// graphite button body, the lit teal well, the small red LED, letter-spaced lettering and the
// title sparkles. All rectangles are floating point; a width or height that would become
// negative is clamped to 0, so tiny controls never draw outside their bounds.

enum class SiliconeDimming
{
    none,
    darkened,
    faded
};
enum class LedStyle
{
    channel,
    square
};
enum class LedState
{
    lit,
    unlit,
    dead
};

// (x, y, w, h) with w and h clamped to 0.
juce::Rectangle<float> clampedRect (float x, float y, float w, float h);

// 1 while a button is drawn held down, else 0: gradients, wells and LEDs move down by it.
inline float pressOffset (bool shouldDrawButtonAsDown)
{
    return shouldDrawButtonAsDown ? 1.0f : 0.0f;
}

// The inset read-out pane: dark-top gradient, shaded top/left and light bottom/right bevel
// lines, and an optional 1 px outline one pixel inside.
void fillScreenBox (juce::Graphics& g, juce::Rectangle<float> area, std::optional<juce::Colour> outline = std::nullopt);

// The unlit button body on a rectangle already moved by the press offset. bottomBrightness is
// the brightness factor of the gradient's bottom colour (0.18 for every class but the reset
// and re-analysis buttons).
void fillSiliconeBody (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour base, bool hovered,
                       SiliconeDimming dimming, float bottomBrightness = 0.18f);

// The lit body: face fill, the dark teal well inset by `inset` (and moved down by
// wellOffsetY, a press), and the well's outline (itself inset by a further outlineInset) in
// the given colour and width.
void fillLitWell (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour face, juce::Colour outline,
                  float inset = 1.5f, float outlineWidth = 1.0f, float outlineInset = 0.0f, float wellOffsetY = 0.0f);

// A fader's cap on `cap`, with its dark groove and lit indicator across the middle: a
// horizontal line for a vertical fader (acrossHeight), a vertical line for a horizontal one.
// The indicator is the thumb colour, brighter while hovered or pressed.
void drawFaderCap (juce::Graphics& g, juce::Rectangle<float> cap, bool acrossHeight, juce::Colour thumb, bool hovered,
                   bool pressed);

// A channel button's caption to the right of its LED (the first 18 px), in the button's on or
// off text colour (faded when disabled), moved down with the press.
void drawTextBesideLed (juce::Graphics& g, juce::TextButton& button, const juce::Font& font, bool down);

// The 8 px LED whose top-left corner is (x, y).
void drawChannelLed (juce::Graphics& g, float x, float y, LedStyle style, LedState state);

// Disabled (also through a disabled parent), or carrying the property "unavailable" = true.
bool isUnavailable (const juce::Component& component);

// Lays the text out so that every character, spaces included, is followed by a gap of
// height x extra kerning factor, independent of the font's own kerning.
void addLetterSpacedGlyphs (const juce::Font& font, const juce::String& text, juce::GlyphArrangement& glyphs);

// One four-point star with glow; nothing for an intensity of 0.01 or less.
void drawSparkle (juce::Graphics& g, float x, float y, float radius, float intensity);

// How many sparkle columns a title of that width gets (width / 45, limited to 3..8).
int sparkleColumnCount (float width);

// Intensity of sparkle column k at the time (milliseconds), 0..1.
float sparkleIntensity (int column, double timeMs);

// Sparkles over a title: one per column, at the first point of the column (scanning down in
// 2 px steps) that lies inside the lettering outline.
void placeSparkles (juce::Graphics& g, juce::Rectangle<float> area, const juce::Path& textOutline, bool sparklesEnabled,
                    double timeMs);

// Centred button text; with a shadow colour the text is first drawn in it shadowOffset pixels
// lower (embossed, +1) or higher (engraved, -1).
void drawShadowedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                       juce::Colour colour, std::optional<juce::Colour> shadow, float shadowOffset, bool withEllipsis);
