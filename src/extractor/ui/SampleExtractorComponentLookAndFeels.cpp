// Drawing of the sample extractor's own controls.
#include "extractor/ui/SampleExtractorComponent.h"
#include "extractor/ui/ExtractorFonts.h"

namespace
{
// Accents shared by the drawing below: cyan marks a toggled-on control and the combo box text,
// teal tints borders and the scrollbar thumb.
const juce::Colour cyan (0xFF66FCF1), teal (0xFF45A29E);

// The flag is read from the component's property set at paint time, and a component without it
// counts as available. Changing the property does not repaint the component by itself.
bool unavailable (const juce::Component& c)
{
    return (bool) c.getProperties().getWithDefault ("unavailable", false);
}
}

using SEC = SampleExtractorComponent;

SEC::ExportBtnLF::ExportBtnLF()
{
    // A colour set on the look-and-feel is a fallback: a button that sets its own textColourOffId
    // keeps that one.
    setColour (juce::TextButton::textColourOffId, juce::Colours::black);
}

void SEC::ExportBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour& colour, bool over,
                                             bool down)
{
    auto r = b.getLocalBounds().toFloat().reduced (0.5f);
    // The colour passed in already follows the button's toggle state. Pressed wins over hovered,
    // and brighter (0) returns the colour unchanged, so an idle button shows its plain fill.
    g.setColour (colour.brighter (down ? 0.2f : (over ? 0.1f : 0.0f)));
    g.fillRoundedRectangle (r, 4.0f);
}

SEC::ExtractorMenuLF::ExtractorMenuLF()
{
    setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.6f));
    setColour (juce::TextButton::textColourOnId, cyan);
}

void SEC::ExtractorMenuLF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour& colour,
                                                 bool over, bool)
{
    auto r = b.getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (colour.brighter (over ? 0.1f : 0.0f));
    g.fillRoundedRectangle (r, 3.0f);
    if (b.getToggleState())
    {
        g.setColour (cyan);
        // removeFromBottom also shortens r, so the bar has to come after the fill. On a 30 px high
        // button r runs from 0.5 to 29.5 and the bar takes 27.5 to 29.5.
        g.fillRect (r.removeFromBottom (2.0f));
    }
}

SEC::VersionCardLF::VersionCardLF()
{
    setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.7f));
    setColour (juce::TextButton::textColourOnId, cyan);
}

void SEC::VersionCardLF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool over, bool)
{
    // Asking for buttonColourId directly keeps the base fill on a toggled card; the selection
    // shows in the outline and the text instead.
    const auto colour = b.findColour (juce::TextButton::buttonColourId);
    // The stroke is centred on this edge, so the 1.6 px outline of a selected card reaches 0.8 px
    // outwards and still fits within the 1 px inset.
    auto r = b.getLocalBounds().toFloat().reduced (1.0f);
    const bool off = unavailable (b);
    // An unavailable card does not react to hovering and is drawn at half its opacity.
    g.setColour (colour.brighter (over && ! off ? 0.15f : 0.0f).withMultipliedAlpha (off ? 0.5f : 1.0f));
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (b.getToggleState() ? cyan : juce::Colours::white.withAlpha (off ? 0.05f : 0.12f));
    g.drawRoundedRectangle (r, 5.0f, b.getToggleState() ? 1.6f : 1.0f);
}

void SEC::VersionCardLF::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const bool off = unavailable (b);
    g.setFont (ExtractorFonts::bold (12.0f));
    // Availability is tested before the toggle state, so a selected card that is unavailable gets
    // the dim white text, not cyan.
    g.setColour (off ? juce::Colours::white.withAlpha (0.25f)
                     : (b.getToggleState() ? cyan : juce::Colours::white.withAlpha (0.75f)));
    g.drawText (b.getButtonText(), b.getLocalBounds(), juce::Justification::centred, true);
}

SEC::FpcPadLF::FpcPadLF()
{
    setColour (juce::TextButton::textColourOffId, juce::Colours::white);
}

// Three layers share one shape: a dark base, a tint in the pad's colour and an outline. The base
// gives the weak resting tint, with an alpha of 0.14, something dark to sit on.
void SEC::FpcPadLF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool over, bool down)
{
    // A lit pad keeps its own colour (the framework would hand the "on" colour here).
    const auto colour = b.findColour (juce::TextButton::buttonColourId);
    auto r = b.getLocalBounds().toFloat().reduced (2.0f);
    const bool off = unavailable (b);
    const float alpha = off ? 0.3f : 1.0f;
    g.setColour (juce::Colour (0xFF1A1C23).withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (r, 6.0f);
    // Toggled wins over pressed, pressed over hovered. withAlpha replaces the colour's own alpha,
    // and the result is scaled for unavailable pads: a toggled one gets 0.85 * 0.3 = 0.255.
    const auto tint = colour.withAlpha ((b.getToggleState() ? 0.85f : (down ? 0.4f : (over ? 0.25f : 0.14f))) * alpha);
    g.setColour (tint);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (colour.withAlpha ((b.getToggleState() ? 1.0f : 0.5f) * alpha));
    g.drawRoundedRectangle (r, 6.0f, b.getToggleState() ? 2.0f : 1.0f);
}

void SEC::FpcPadLF::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // Text grows with the pad within limits: 40 px gives 12, 60 px would give 18 and is held at
    // 13, 20 px would give 6 and is raised to 8.
    g.setFont (ExtractorFonts::bold (juce::jlimit (8.0f, 13.0f, (float) b.getHeight() * 0.3f)));
    // Near-black text needs the strong tint of a toggled pad behind it. An unavailable pad stays
    // dark even when toggled, so it keeps white text.
    const bool lit = b.getToggleState() && ! unavailable (b);
    g.setColour (lit ? juce::Colour (0xFF0B0C10) : juce::Colours::white.withAlpha (unavailable (b) ? 0.3f : 0.9f));
    g.drawText (b.getButtonText(), b.getLocalBounds().reduced (3), juce::Justification::centred, true);
}

SEC::KnobLF::KnobLF()
{
    setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
}

void SEC::KnobLF::drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float pos, float a0, float a1,
                                    juce::Slider& s)
{
    // The bottom 10 px carry the knob's caption.
    const auto full = juce::Rectangle<int> (x, y, w, h).toFloat();
    // Limiting the trim to the full height avoids a negative rectangle. A 50 by 60 px knob leaves
    // 50 by 50, then 44 by 44 after the margin, so the radius is 22.
    const auto r = full.withTrimmedBottom (juce::jmin (10.0f, full.getHeight())).reduced (3.0f);
    const float size = juce::jmin (r.getWidth(), r.getHeight());
    if (size <= 0.0f)
        return;
    const auto c = r.getCentre();
    const float radius = size / 2.0f;
    // Angles run clockwise from twelve o'clock in both the arc and the pointer calls, so one value
    // serves both. A pos of 0.5 lands midway between a0 and a1.
    const float angle = a0 + juce::jlimit (0.0f, 1.0f, pos) * (a1 - a0);
    g.setColour (juce::Colour (0xFF1A1C23));
    g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (c));
    juce::Path track, value;
    // The arc lies 2 px inside the disc, so its 2.5 px stroke ends 0.75 px short of the rim. The
    // final true starts a sub-path, which the empty path needs.
    track.addCentredArc (c.x, c.y, radius - 2.0f, radius - 2.0f, 0.0f, a0, a1, true);
    value.addCentredArc (c.x, c.y, radius - 2.0f, radius - 2.0f, 0.0f, a0, angle, true);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.strokePath (track, juce::PathStrokeType (2.5f));
    g.setColour (s.findColour (juce::Slider::rotarySliderFillColourId));
    g.strokePath (value, juce::PathStrokeType (2.5f));
    g.setColour (juce::Colours::white);
    g.drawLine (juce::Line<float> (c, c.getPointOnCircumference (radius * 0.6f, angle)), 2.0f);
    g.setFont (ExtractorFonts::bold (8.0f));
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.drawText (s.getName(), juce::Rectangle<float> (full.getX(), full.getBottom() - 10.0f, full.getWidth(), 10.0f),
                juce::Justification::centred, false);
}

SEC::FaderLF::FaderLF()
{
    setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
}

// Draws a vertical fader. pos is the thumb's y coordinate in pixels, not a value, so the fill runs
// from pos down to the bottom of the track.
void SEC::FaderLF::drawLinearSlider (juce::Graphics& g, int x, int y, int w, int h, float pos, float, float,
                                     juce::Slider::SliderStyle, juce::Slider& s)
{
    const auto r = juce::Rectangle<int> (x, y, w, h).toFloat();
    if (r.isEmpty())
        return;
    const float cx = r.getCentreX();
    g.setColour (juce::Colour (0xFF020203));
    g.fillRoundedRectangle (juce::Rectangle<float> (cx - 2.0f, r.getY(), 4.0f, r.getHeight()), 2.0f);
    g.setColour (s.findColour (juce::Slider::thumbColourId).withAlpha (0.6f));
    // With y 10, height 100 and pos 60 the fill is 50 px high. The jmax leaves it empty when pos
    // lies below the track.
    g.fillRoundedRectangle (juce::Rectangle<float> (cx - 2.0f, pos, 4.0f, juce::jmax (0.0f, r.getBottom() - pos)),
                            2.0f);
    g.setColour (juce::Colour (0xFF2A2D35));
    g.fillRoundedRectangle (juce::Rectangle<float> (juce::jmin (r.getWidth(), 22.0f), 8.0f).withCentre ({ cx, pos }),
                            2.0f);
    g.setColour (s.findColour (juce::Slider::thumbColourId));
    g.drawHorizontalLine ((int) pos, cx - 8.0f, cx + 8.0f);
}

SEC::ActionPadLF::ActionPadLF()
{
    setColour (juce::TextButton::textColourOffId, juce::Colours::white.withAlpha (0.8f));
    setColour (juce::TextButton::textColourOnId, juce::Colours::black);
}

void SEC::ActionPadLF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool over,
                                             bool down)
{
    auto r = b.getLocalBounds().toFloat().reduced (1.0f);
    // A toggled pad is plain cyan whatever the mouse does; hover and press brighten the dark fill
    // alone.
    g.setColour (b.getToggleState() ? cyan : juce::Colour (0xFF1A1C23).brighter (down ? 0.2f : (over ? 0.1f : 0.0f)));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (teal.withAlpha (0.6f));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
}

SEC::HitBrowserComboLF::HitBrowserComboLF()
{
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF050608));
    setColour (juce::ComboBox::outlineColourId, teal.withAlpha (0.4f));
    setColour (juce::ComboBox::textColourId, cyan);
    setColour (juce::ComboBox::arrowColourId, cyan);
}

void SEC::HitBrowserScreenBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                       bool over, bool down)
{
    auto r = b.getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (juce::Colour (0xFF050608).brighter (down ? 0.2f : (over ? 0.1f : 0.0f)));
    g.fillRect (r);
    g.setColour (teal.withAlpha (0.3f));
    g.drawRect (r, 1.0f);
}

void SEC::HitBrowserDigitalScreenLF::drawLabel (juce::Graphics& g, juce::Label& l)
{
    auto r = l.getLocalBounds().toFloat();
    // Both gradient points share the same x, so the colour changes from top to bottom and not
    // across.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF050608), 0.0f, r.getY(), juce::Colour (0xFF10121A), 0.0f,
                                             r.getBottom(), false));
    g.fillRect (r);
    g.setColour (teal.withAlpha (0.25f));
    g.drawRect (r, 1.0f);
    g.setColour (l.findColour (juce::Label::textColourId));
    g.setFont (l.getFont());
    g.drawText (l.getText(), l.getLocalBounds().reduced (2, 0), l.getJustificationType(), true);
}

void SEC::LeftScrollbarLF::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int w, int h,
                                          bool vertical, int thumbStart, int thumbSize, bool over, bool)
{
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.fillRoundedRectangle (juce::Rectangle<int> (x, y, w, h).toFloat(), 3.0f);
    // thumbStart and thumbSize run along the scrolling axis, so they replace y and h when
    // vertical, x and w when horizontal. The other axis takes the full thickness of the track.
    const auto thumb = vertical ? juce::Rectangle<int> (x, thumbStart, w, thumbSize)
                                : juce::Rectangle<int> (thumbStart, y, thumbSize, h);
    g.setColour (teal.withAlpha (over ? 0.7f : 0.45f));
    g.fillRoundedRectangle (thumb.toFloat().reduced (1.0f), 3.0f);
}
