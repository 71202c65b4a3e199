/*
 * Free functions that paint the shared parts of the controls, each from its arguments and the
 * fixed Palette colours, with no state kept between calls. The button bodies are painted in layers
 * from the back: body, inner well, then outline or hover tint, so the order of the fills matters.
 * Sizes shrink through clampedRect at each inset, and an empty result is skipped. For the title,
 * placeSparkles picks the points, sparkleIntensity gives their brightness from the time, and
 * drawSparkle paints each star.
 */
#include "DrawingRecipes.h"
#include "Palette.h"

juce::Rectangle<float> clampedRect (float x, float y, float w, float h)
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}

namespace
{
void fillIfNotEmpty (juce::Graphics& g, juce::Rectangle<float> r)
{
    if (! r.isEmpty())
        g.fillRect (r);
}

// The gradient runs straight down over the rectangle's own height, so the full range of colour
// shows at any size.
void fillGradientRect (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom)
{
    if (r.isEmpty())
        return;
    g.setGradientFill (juce::ColourGradient (top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
    g.fillRect (r);
}
}

void fillScreenBox (juce::Graphics& g, juce::Rectangle<float> area, std::optional<juce::Colour> outline)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    fillGradientRect (g, area, Palette::screenTop, Palette::screenBottom);

    // The bevel lines cover whole pixel rows and columns, so they stay crisp.
    g.setColour (Palette::screenShade);
    g.fillRect (clampedRect (x, y, w, 1.0f));
    g.fillRect (clampedRect (x, y, 1.0f, h));

    // Drawn after the shaded lines, so the light colour lies on top in the two corners they share.
    g.setColour (Palette::screenLight);
    g.fillRect (clampedRect (x, y + h - 1.0f, w, 1.0f));
    g.fillRect (clampedRect (x + w - 1.0f, y, 1.0f, h));

    if (outline.has_value())
    {
        // A box 2 px or less in width or height leaves nothing here and gets no outline.
        const auto r = clampedRect (x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f);
        if (! r.isEmpty())
        {
            g.setColour (*outline);
            g.drawRect (r, 1.0f);
        }
    }
}

void fillSiliconeBody (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour base, bool hovered,
                       SiliconeDimming dimming, float bottomBrightness)
{
    body = clampedRect (body.getX(), body.getY(), body.getWidth(), body.getHeight());
    g.setColour (juce::Colours::black);
    fillIfNotEmpty (g, body);

    auto top = Palette::siliconeTop;
    auto b = base;
    if (dimming == SiliconeDimming::faded)
    {
        // Fading comes before the bottom colour is derived, so both factors apply to it: with the
        // default 0.18 its brightness is 0.4 x 0.18 = 0.072 of the base. Darkening instead works
        // on the finished end colours below.
        b = b.withMultipliedBrightness (0.4f);
        top = top.withMultipliedBrightness (0.4f);
    }
    auto bottom = b.withMultipliedBrightness (bottomBrightness).withAlpha (0.9f);
    if (dimming == SiliconeDimming::darkened)
    {
        top = top.darker (0.5f);
        bottom = bottom.darker (0.8f);
    }

    const auto gr =
        clampedRect (body.getX() + 1.0f, body.getY() + 1.0f, body.getWidth() - 2.0f, body.getHeight() - 2.0f);
    fillGradientRect (g, gr, top, bottom);

    const auto well = clampedRect (gr.getX() + 1.5f, gr.getY() + 1.5f, gr.getWidth() - 3.0f, gr.getHeight() - 3.0f);
    // Mixing in 40 percent of the bottom colour carries the base tint and the dimming into the
    // well.
    g.setColour (Palette::siliconeWell.interpolatedWith (bottom, 0.4f));
    fillIfNotEmpty (g, well);

    // A dimmed body shows no hover, so it does not look ready to be clicked.
    if (hovered && dimming == SiliconeDimming::none && ! well.isEmpty())
    {
        g.setColour (b.withAlpha (0.15f));
        g.fillRect (well);
        g.setColour (b.withAlpha (0.3f));
        g.drawRect (well, 1.0f);
    }
}

void fillLitWell (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour face, juce::Colour outline, float inset,
                  float outlineWidth, float outlineInset, float wellOffsetY)
{
    body = clampedRect (body.getX(), body.getY(), body.getWidth(), body.getHeight());
    g.setColour (face);
    fillIfNotEmpty (g, body);

    // The offset moves the well without changing its size; the outline follows because it is
    // derived from the well.
    const auto well = clampedRect (body.getX() + inset, body.getY() + inset + wellOffsetY,
                                   body.getWidth() - 2.0f * inset, body.getHeight() - 2.0f * inset);
    g.setColour (Palette::litWell);
    fillIfNotEmpty (g, well);

    const auto edge = clampedRect (well.getX() + outlineInset, well.getY() + outlineInset,
                                   well.getWidth() - 2.0f * outlineInset, well.getHeight() - 2.0f * outlineInset);
    if (! edge.isEmpty())
    {
        g.setColour (outline);
        g.drawRect (edge, outlineWidth);
    }
}

void drawTextBesideLed (juce::Graphics& g, juce::TextButton& button, const juce::Font& font, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    // A button of 18 px or less leaves a caption width of 0, and drawShadowedText then draws
    // nothing.
    const float led = juce::jmin (w, 18.0f);
    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.2f);
    drawShadowedText (g, button.getButtonText(), clampedRect (led, pressOffset (down), w - led, h), font, colour,
                      std::nullopt, 0.0f, true);
}

void drawChannelLed (juce::Graphics& g, float x, float y, LedStyle style, LedState state)
{
    const juce::Rectangle<float> led (x, y, 8.0f, 8.0f);
    const bool channel = style == LedStyle::channel;

    if (state == LedState::dead)
    {
        g.setColour (Palette::ledDead);
        g.fillEllipse (led);
        g.setColour (juce::Colours::black.withAlpha (0.9f));
        g.drawEllipse (led, 0.5f);
        return;
    }

    const auto highlight = channel ? juce::Rectangle<float> (x + 2.0f, y + 1.0f, 4.0f, 4.0f)
                                   : juce::Rectangle<float> (x + 2.0f, y + 1.5f, 2.8f, 2.0f);
    if (state == LedState::lit)
    {
        const auto c = led.getCentre();
        // The glow fades out 10.4 px from the centre, but the ellipse filled with it has a radius
        // of only 6 px (8 px plus 2 on each side). Its alpha at the rim is therefore still about
        // 0.17, which gives the halo a visible edge.
        g.setGradientFill (juce::ColourGradient (Palette::red.withAlpha (0.4f), c.x, c.y,
                                                 juce::Colours::transparentBlack, c.x, c.y - 10.4f, true));
        g.fillEllipse (led.expanded (2.0f));
        g.setColour (channel ? Palette::red.brighter (0.2f) : Palette::ledLit);
        g.fillEllipse (led);
        g.setColour (juce::Colours::white.withAlpha (channel ? 0.4f : 0.6f));
        g.fillEllipse (highlight);
        // The lit channel style has no dark rim; the other live states of both styles do.
        if (! channel)
        {
            g.setColour (juce::Colours::black.withAlpha (0.9f));
            g.drawEllipse (led, 0.5f);
        }
        return;
    }

    g.setColour (channel ? Palette::ledOff : Palette::ledOffDark);
    g.fillEllipse (led);
    g.setColour (juce::Colours::white.withAlpha (channel ? 0.2f : 0.1f));
    g.fillEllipse (highlight);
    g.setColour (juce::Colours::black.withAlpha (channel ? 0.8f : 0.9f));
    g.drawEllipse (led, 0.5f);
}

bool isUnavailable (const juce::Component& component)
{
    if (! component.isEnabled())
        return true;
    // The pointer is null when the property was never set, which counts as available.
    const auto* value = component.getProperties().getVarPointer ("unavailable");
    return value != nullptr && (bool) *value;
}

void addLetterSpacedGlyphs (const juce::Font& font, const juce::String& text, juce::GlyphArrangement& glyphs)
{
    glyphs.clear();
    // A height of 20 with a factor of 0.1 gives a gap of 2 px. A zero or negative factor takes the
    // branch below, where the font lays out the whole line itself.
    const float gap = font.getHeight() * font.getExtraKerningFactor();
    if (gap <= 0.001f)
    {
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        return;
    }

    // The font's own kerning is removed, or the gap would be added twice.
    const auto plain = font.withExtraKerningFactor (0.0f);
    float pen = 0.0f;
    // Each character is laid out alone at the pen position on baseline 0, so the spacing of letter
    // pairs in the font has no effect.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto one = juce::String::charToString (*p);
        if (*p == ' ')
        {
            // A space only moves the pen and adds no glyph.
            pen += plain.getStringWidthFloat (" ");
        }
        else
        {
            glyphs.addLineOfText (plain, one, pen, 0.0f);
            pen += plain.getStringWidthFloat (one);
        }
        pen += gap;
    }
}

void drawSparkle (juce::Graphics& g, float x, float y, float r, float i)
{
    if (i <= 0.01f)
        return;

    // The two glow colours are six-digit strings (alpha 0): they only show with an alpha.
    g.setColour (Palette::fromString ("#A0E8FF").withAlpha (0.38f * i));
    // Painted from the back: wide glow, white core, the star's long arms, then the short
    // diagonals.
    g.fillEllipse (x - 0.8f * r, y - 0.8f * r, 1.6f * r, 1.6f * r);

    g.setColour (juce::Colours::white.withAlpha (0.95f * i));
    g.fillEllipse (x - 0.22f * r, y - 0.22f * r, 0.44f * r, 0.44f * r);

    juce::Path star;
    // Two flat triangles share the long axis and together form a thin diamond, 2r long and 0.24r
    // wide. The next pair does the same upright.
    star.addTriangle (x - r, y, x, y - 0.12f * r, x + r, y);
    star.addTriangle (x - r, y, x + r, y, x, y + 0.12f * r);
    star.addTriangle (x, y - r, x + 0.12f * r, y, x, y + r);
    star.addTriangle (x, y - r, x, y + r, x - 0.12f * r, y);
    g.setColour (juce::Colours::white.withAlpha (0.92f * i));
    g.fillPath (star);

    g.setColour (Palette::fromString ("#D8F4FF").withAlpha (0.7f * i));
    const float d = 0.42f * r;
    g.drawLine (x - d, y - d, x + d, y + d, 0.85f);
    g.drawLine (x - d, y + d, x + d, y - d, 0.85f);
}

int sparkleColumnCount (float width)
{
    // The width is cut to a whole number and then divided as an integer: 300 gives 6, while 100
    // gives 2 and is raised to 3.
    return juce::jlimit (3, 8, (int) width / 45);
}

float sparkleIntensity (int column, double timeMs)
{
    // A sine of 0.2 or less maps to 0 and a sine of 1 to 1, so a column is dark for more than half
    // of each cycle of about 1960 ms. The 1.73 radians per column keep neighbours from flashing
    // together.
    const double s = (std::sin (column * 1.73 + timeMs * 0.0032) - 0.2) / 0.8;
    return (float) juce::jlimit (0.0, 1.0, s);
}

void placeSparkles (juce::Graphics& g, juce::Rectangle<float> area, const juce::Path& textOutline, bool sparklesEnabled,
                    double timeMs)
{
    if (! sparklesEnabled)
        return;

    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const int n = sparkleColumnCount (w);
    for (int k = 0; k < n; ++k)
    {
        // Dividing by n + 1 keeps the columns off both edges: three columns over 120 px stand at
        // 30, 60 and 90.
        const float cx = x + w * (float) (k + 1) / (float) (n + 1);
        for (float cy = y + 3.0f; cy < y + h - 3.0f; cy += 2.0f)
        {
            // A column that never meets the lettering simply gets no sparkle.
            if (! textOutline.contains (cx, cy, 1.0f))
                continue;
            const float i = sparkleIntensity (k, timeMs);
            // The star grows with its brightness, from about 7 px to 11 px in radius; an intensity
            // of 0.5 gives 9.
            if (i > 0.05f)
                drawSparkle (g, cx, cy, 7.0f + 4.0f * i, i);
            // The search ends at the first hit even when the star is too dim to draw. Otherwise a
            // dim column would go on testing points further down for nothing.
            break;
        }
    }
}

void drawShadowedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                       juce::Colour colour, std::optional<juce::Colour> shadow, float shadowOffset, bool withEllipsis)
{
    // Leaves the graphics context untouched, so its font and colour are set only when something is
    // drawn.
    if (area.isEmpty() || text.isEmpty())
        return;
    g.setFont (font);
    if (shadow.has_value())
    {
        // The shadow goes first so that the text covers it where they overlap.
        g.setColour (*shadow);
        g.drawText (text, area.translated (0.0f, shadowOffset), juce::Justification::centred, withEllipsis);
    }
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centred, withEllipsis);
}

void drawFaderCap (juce::Graphics& g, juce::Rectangle<float> cap, bool acrossHeight, juce::Colour thumb, bool hovered,
                   bool pressed)
{
    const float cx = cap.getX(), cy = cap.getY(), w = cap.getWidth(), h = cap.getHeight();
    const juce::Colour capTop (0xff5b636c);
    const auto top = pressed ? capTop.brighter (0.2f) : hovered ? capTop.brighter (0.1f) : capTop;

    // Four shapes are stacked here: a shadow 2 px lower, a black edge, the body inset by 1 px and
    // a face inset by 2 px. Each smaller shape leaves a rim of the one before, so the order must
    // stay.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (cx, cy + 2.0f, w, h, 3.0f);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (cx, cy, w, h, 3.0f);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, cy, Palette::panel, 0.0f, cy + h, false));
    g.fillRoundedRectangle (cx + 1.0f, cy + 1.0f, w - 2.0f, h - 2.0f, 2.0f);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff7a8593), 0.0f, cy, juce::Colour (0xff2b3036), 0.0f, cy + h, false));
    g.fillRoundedRectangle (cx + 2.0f, cy + 2.0f, w - 4.0f, h - 4.0f, 1.5f);

    const float midX = cx + w / 2.0f, midY = cy + h / 2.0f;
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    // The groove is 2 px thick and the indicator 1 px, both centred on the same line, so half a
    // pixel of the groove stays dark on each side.
    if (acrossHeight)
        g.fillRect (cx + 1.5f, midY - 1.0f, w - 3.0f, 2.0f);
    else
        g.fillRect (midX - 1.0f, cy + 1.5f, 2.0f, h - 3.0f);

    // Pressed wins over hovered. Brightness stops at full, so an already bright thumb colour
    // changes little or not at all.
    const auto indicator = pressed ? thumb.withMultipliedBrightness (1.8f)
        : hovered                  ? thumb.withMultipliedBrightness (1.4f)
                                   : thumb;
    g.setColour (indicator);
    if (acrossHeight)
        g.fillRect (cx + 2.5f, midY - 0.5f, w - 5.0f, 1.0f);
    else
        g.fillRect (midX - 0.5f, cy + 2.5f, 1.0f, h - 5.0f);
    if (pressed || hovered)
    {
        // A translucent band 4 px thick, four times the indicator, makes it seem to glow over the
        // groove.
        g.setColour (indicator.withAlpha (0.5f));
        if (acrossHeight)
            g.fillRect (cx + 2.5f, midY - 2.0f, w - 5.0f, 4.0f);
        else
            g.fillRect (midX - 2.0f, cy + 2.5f, 4.0f, h - 5.0f);
    }
}
