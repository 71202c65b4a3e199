/*
 * Draws a rotary knob in layers, from the ring and value arc to the body, cap and pointer, and its
 * value label as a screen box. The slider's name matters twice: it is printed above the knob, and
 * it decides where the arc starts. Hovering thickens the arc and shrinks the body, so the knob
 * reacts without any stored state.
 */
#include "CustomRotaryKnobLookAndFeel.h"
#include "DrawingRecipes.h"
#include "ZorvelFonts.h"

float CustomRotaryKnobLookAndFeel::referenceAngle (const juce::String& name, float start, float end)
{
    // For a range of -2.4 to 2.4 a pan knob gets 0, so its arc grows to the left or right of the
    // top; another knob gets -2.4.
    return name.containsIgnoreCase ("Pan") ? (start + end) / 2.0f : start;
}

void CustomRotaryKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPos, float start, float end, juce::Slider& slider)
{
    auto area = juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height);
    const auto name = slider.getName();
    if (name.isNotEmpty())
    {
        // removeFromTop also shrinks the area, so the knob is centred in what the name leaves
        // free. A control under 14 px high gives all its height to the name.
        const float band = juce::jmin ((float) height, 14.0f);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.setFont (ZorvelFonts::sans (10.0f, true));
        g.drawText (name, area.removeFromTop (band), juce::Justification::centred, false);
    }

    const auto fc = slider.findColour (juce::Slider::rotarySliderFillColourId);
    const bool hovered = slider.isMouseOverOrDragging();
    const float angle = start + sliderPos * (end - start);
    const float kx = area.getCentreX(), ky = area.getCentreY();
    // The 2 px margin leaves room for the ring, whose 3 px stroke reaches 1.5 px beyond r.
    const float r = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f - 2.0f;
    // With 4 px or less on the shorter side there is no knob to draw, though the name has already
    // been printed.
    if (r <= 0.0f)
        return;
    const float k = hovered ? 0.92f : 1.0f;

    g.setColour (juce::Colour (0xff0b0c10));
    g.drawEllipse (kx - r, ky - r, 2.0f * r, 2.0f * r, 3.0f);

    const float reference = referenceAngle (name, start, end);
    // Without this test the rounded stroke ends would leave a dot where the arc has no length, as
    // on a centred pan knob.
    if (drawsArc (angle, reference))
    {
        const float a = hovered ? 6.0f : 3.5f;
        // The radius shrinks by half of the extra thickness, so the main stroke's outer edge stays
        // at r + 1.75 when hovered and when not, and the arc thickens inwards.
        const float ra = r - (a - 3.5f) / 2.0f;
        juce::Path arc;
        // The smaller angle goes first, so the arc is also right for a value below the reference.
        arc.addCentredArc (kx, ky, ra, ra, 0.0f, juce::jmin (angle, reference), juce::jmax (angle, reference), true);
        const auto stroke = [&] (float w, juce::Colour c)
        {
            g.setColour (c);
            g.strokePath (arc, juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        };
        // The strokes go from wide to narrow: a faint glow, the coloured arc, then a thin white
        // core.
        stroke (a + 2.0f, fc.withAlpha (0.15f));
        stroke (a, fc.withMultipliedBrightness (1.2f).withAlpha (0.8f));
        stroke (1.0f, juce::Colours::white.withAlpha (0.8f));
    }

    // This is a diameter. With r = 20 and no hover the body is 30 px wide and the cap 27, which
    // leaves a rim of 1.5 px.
    const float b = 1.5f * r * k;
    const auto body = juce::Rectangle<float> (b, b).withCentre ({ kx, ky });
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5b636c), kx, body.getY(), juce::Colour (0xff1f2433), kx,
                                             body.getBottom(), false));
    g.fillEllipse (body);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (body.reduced (1.0f), 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawEllipse (body.reduced (2.0f), 1.0f);

    const float capSide = 1.35f * r * k;
    const auto cap = juce::Rectangle<float> (capSide, capSide).withCentre ({ kx, ky });
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.35f), kx, cap.getY(),
                                             juce::Colours::black.withAlpha (0.85f), kx, cap.getBottom(), false));
    g.fillEllipse (cap);

    const float p = hovered ? 4.0f : 3.0f;
    juce::Path pointer;
    // The pointer is built pointing straight up and then turned about the centre. JUCE measures
    // arc angles clockwise from the top too, so it lines up with the arc's end. With r = 20 and no
    // hover it runs from 17 px to 10 px away from the centre.
    pointer.addRectangle (kx + 0.5f, ky - k * r + p, 1.0f, 0.35f * r * k);
    g.setColour (juce::Colour (0xff9ba4af));
    g.fillPath (pointer, juce::AffineTransform::rotation (angle, kx, ky));
}

void CustomRotaryKnobLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds().toFloat();
    fillScreenBox (g, bounds, juce::Colours::white.withAlpha (0.1f));
    g.setColour (label.findColour (juce::Label::textColourId));
    g.setFont (getLabelFont (label));
    g.drawText (label.getText(), bounds, juce::Justification::centred, false);
}
