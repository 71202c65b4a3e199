/*
 * Draws a label's text as jewelled metal lettering with sparkles over it. The costly lettering is
 * built once by makeLettering into an image, together with its outline and bounds, which drawLabel
 * then passes to the sparkles on each repaint. Only one lettering is kept, so labels with
 * different texts that share an instance would rebuild it in turn.
 */
#include "DiamondLabelLF.h"
#include "DrawingRecipes.h"
#include "TitleFit.h"
#include <cmath>

namespace
{
void drawJewel (juce::Graphics& g, float X, float Y)
{
    g.setColour (juce::Colour (0xff121720));
    g.fillEllipse (X - 2.7f, Y - 2.7f, 5.4f, 5.4f);

    // The radial gradient starts up and to the left of the centre, so the stone looks lit from
    // there.
    juce::ColourGradient gem (juce::Colours::white, X - 0.7f, Y - 0.8f, juce::Colour (0xff48566c), X + 1.76f, Y + 1.76f,
                              true);
    gem.addColour (0.25, juce::Colour (0xffebf6ff));
    gem.addColour (0.6, juce::Colour (0xffaac2dc));
    gem.addColour (0.85, juce::Colour (0xff687a92));
    g.setGradientFill (gem);
    g.fillEllipse (X - 2.2f, Y - 2.2f, 4.4f, 4.4f);

    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.drawLine (X - 1.54f, Y, X + 1.54f, Y, 0.7f);
    g.drawLine (X, Y - 1.54f, X, Y + 1.54f, 0.7f);
    g.setColour (juce::Colours::white);
    g.fillEllipse (X - 0.85f, Y - 0.85f, 1.7f, 1.7f);
}
}

void DiamondLabelLF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto text = label.getText();
    const float lw = (float) label.getWidth(), lh = (float) label.getHeight();
    if (text.isEmpty() || lw <= 0.0f || lh <= 0.0f || lw < 12.0f)
        return;

    const juce::Graphics::ScopedSaveState clipState (g);
    g.reduceClipRegion (label.getLocalBounds());

    // The lettering stays the same while the text, font and size do; only the sparkles move,
    // so it is drawn once into an image and copied for each repaint.
    const float scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // These are the inputs makeLettering depends on; if it comes to read another property of the
    // label, that must be compared here too, or a stale image stays on screen.
    if (! lettering.isValid() || text != letteringText || label.getFont() != letteringFont
        || label.getLocalBounds() != letteringArea || scale != letteringScale)
        makeLettering (label, scale);
    // Empty bounds mean the text gave no usable outline. The inputs were stored all the same, so
    // the attempt is not repeated on each repaint.
    if (letteringBounds.isEmpty())
        return;

    // The image holds physical pixels: at scale 2 a label 100 wide has an image 200 wide, which is
    // drawn at half size. At scale 1 it is copied without a transform.
    if (scale == 1.0f)
        g.drawImageAt (lettering, 0, 0);
    else
        g.drawImageTransformed (lettering, juce::AffineTransform::scale (1.0f / scale));

    // Without a clock the time stays 0.
    placeSparkles (g, letteringBounds, letteringPath, sparklesEnabled, clock ? clock() : 0.0);
}

void DiamondLabelLF::makeLettering (const juce::Label& label, float scale)
{
    const auto text = label.getText();
    const float lw = (float) label.getWidth(), lh = (float) label.getHeight();
    letteringText = text;
    letteringFont = label.getFont();
    letteringArea = label.getLocalBounds();
    letteringScale = scale;
    // Cleared first and set only once the outline has passed the size test, so an early return
    // leaves the bounds empty for drawLabel to see.
    letteringBounds = {};
    lettering = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (lw * scale)),
                             juce::jmax (1, juce::roundToInt (lh * scale)), true);

    auto fit = TitleFit::fit (label.getFont(), text, lw);
    juce::Path path;
    fit.glyphs.createPath (path);
    const auto box = TitleFit::boundsOf (fit.glyphs);
    // Moves the centre of the glyph box to the centre of the label: with lw = 200 and a box centre
    // at x = 80 the path shifts 20 px to the right.
    path.applyTransform (
        juce::AffineTransform::translation (lw / 2.0f - box.getCentreX(), lh / 2.0f - box.getCentreY()));

    const auto P = path.getBounds();
    const float px = P.getX(), py = P.getY(), pw = P.getWidth(), ph = P.getHeight();
    // Written as a negated condition so that a NaN size is rejected as well, since every
    // comparison with NaN is false.
    if (! (pw > 0.0f && ph > 0.0f && pw >= 4.0f))
        return;
    letteringPath = path;
    letteringBounds = P;

    juce::Graphics g (lettering);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (label.getLocalBounds());

    // Stroke widths shrink with the fitted font but never grow: height 27 or more gives 1, height
    // 18 about 0.67, and small fonts stop at 0.45.
    const float s = juce::jlimit (0.45f, 1.0f, fit.font.getHeight() / 27.0f);

    g.setColour (juce::Colours::black.withAlpha (0.85f));
    // The strokes get narrower from shadow to outline to metal edge, so each leaves a rim of the
    // one before; another order would hide the narrow ones.
    g.strokePath (path, juce::PathStrokeType (4.0f * s), juce::AffineTransform::translation (0.0f, 2.0f * s));
    g.setColour (juce::Colour (0xff10141c));
    g.strokePath (path, juce::PathStrokeType (3.0f * s));

    juce::ColourGradient edge (juce::Colour (0xffcbd7e4), 0.0f, py, juce::Colour (0xff3e4a5c), 0.0f, py + ph, false);
    edge.addColour (0.4, juce::Colour (0xff98a8bc));
    g.setGradientFill (edge);
    g.strokePath (path, juce::PathStrokeType (1.6f * s));

    {
        // Fills and jewels stay inside the letters through this clip. It ends with the block,
        // because the last stroke also has to reach outside the outline.
        const juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (path);

        juce::ColourGradient metal (juce::Colour (0xffd4e2f0), px, py, juce::Colour (0xff424d5e), px + pw, py + ph,
                                    false);
        metal.addColour (0.3, juce::Colour (0xff9bb0c7));
        metal.addColour (0.7, juce::Colour (0xff657488));
        g.setGradientFill (metal);
        g.fillPath (path);

        // The grid overshoots the letters on all sides, so shifted rows leave no gap at the edges.
        // With pw = 100 this gives 20 + 3 = 23, and j runs from -1 to 23.
        const int rows = (int) std::floor (ph / 4.18f) + 3;
        const int cols = (int) std::floor (pw / 4.84f) + 3;
        for (int i = -1; i <= rows; ++i)
        {
            const float Y = py + 4.18f * (float) i;
            // Every other row moves by half a step, which puts neighbours about 4.84 apart in all
            // directions. The test is for non-zero because -1 % 2 is -1 in C++.
            const float shift = (i % 2 != 0) ? 2.42f : 0.0f;
            for (int j = -1; j <= cols; ++j)
            {
                const float X = px + 4.84f * (float) j + shift;
                // Only the jewel's centre has to lie in the letter; the clip cuts off what hangs
                // over.
                if (path.contains (X, Y, 1.0f))
                    drawJewel (g, X, Y);
            }
        }

        // The tint is transparent at both corners and weak between them: the first byte of each
        // colour is its alpha, and 0x25 is about 15 percent.
        juce::ColourGradient tint (juce::Colour (0x00000000), px, py, juce::Colour (0x00000000), px + pw, py + ph,
                                   false);
        tint.addColour (0.2, juce::Colour (0x2500e5ff));
        tint.addColour (0.45, juce::Colour (0x20e040fb));
        tint.addColour (0.65, juce::Colour (0x1cffd54f));
        tint.addColour (0.85, juce::Colour (0x2500e5ff));
        g.setGradientFill (tint);
        g.fillPath (path);

        const auto clear = juce::Colours::white.withAlpha (0.0f);
        juce::ColourGradient gloss (clear, px, py, clear, px + pw, py + ph, false);
        gloss.addColour (0.35, juce::Colours::white.withAlpha (0.18f));
        gloss.addColour (0.5, juce::Colours::white.withAlpha (0.38f));
        gloss.addColour (0.65, juce::Colours::white.withAlpha (0.15f));
        g.setGradientFill (gloss);
        g.fillPath (path);
    }

    // A last thin highlight on the rim, strongest at the top of the letters and gone at the
    // bottom. Its width does not follow s.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.85f), 0.0f, py,
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, py + ph, false));
    g.strokePath (path, juce::PathStrokeType (0.9f));
}
