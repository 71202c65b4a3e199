/*
 * Animates a tinted button with two separate values: hoverAmount fades between 0 and 1 with the
 * mouse, and shimmerPhase runs once from 0 to 1 and rests at -1. Mouse enter and exit lead to
 * wake, which marks the animation as running and starts the timer unless a frame clock drives it.
 * Each tick, from either clock, ends in step, which advances both values, requests repaints and
 * goes back to rest when advanceAnimation says so. Painting only reads the values, so it can
 * happen at any time.
 */
#include "ShimmerTintButton.h"
#include "../ZorvelFonts.h"
#include <cmath>

ShimmerTintButton::TintPalette ShimmerTintButton::greenPalette()
{
    TintPalette p;
    p.fill = juce::Colour (0xff0a2b16);
    p.fillHover = juce::Colour (0xff134d28);
    p.fillDown = juce::Colour (0xff05180c);
    // Translucent at rest while outlineHover is opaque, so the hover blend makes the outline more
    // solid as well as brighter.
    p.outline = juce::Colour (0xff18c952).withAlpha (0.55f);
    p.outlineHover = juce::Colour (0xff39ff7a);
    p.highlight = juce::Colour (0xff5bff91);
    p.text = juce::Colour (0xff9cffbe);
    p.textHover = juce::Colour (0xffe8fff0);
    p.shimmer = juce::Colour (0xff66ff99);
    p.glow = juce::Colour (0xff12d958);
    p.glowBright = juce::Colour (0xff5bff91);
    return p;
}

ShimmerTintButton::TintPalette ShimmerTintButton::redPalette()
{
    TintPalette p;
    p.fill = juce::Colour (0xff300b0e);
    p.fillHover = juce::Colour (0xff54141a);
    p.fillDown = juce::Colour (0xff1b0608);
    p.outline = juce::Colour (0xffe52b3b).withAlpha (0.55f);
    p.outlineHover = juce::Colour (0xffff4d5e);
    p.highlight = juce::Colour (0xffff707d);
    p.text = juce::Colour (0xffffb0b8);
    p.textHover = juce::Colour (0xffffecf0);
    p.shimmer = juce::Colour (0xffff707d);
    p.glow = juce::Colour (0xffe81e32);
    p.glowBright = juce::Colour (0xffff6675);
    return p;
}

ShimmerTintButton::ShimmerTintButton (const juce::String& buttonText, const TintPalette& p, float size)
    : juce::TextButton (buttonText)
    , palette (p)
    , textSize (size)
{
    setColour (shimmerCoreColourId, juce::Colours::white);
}

ShimmerTintButton::~ShimmerTintButton()
{
    stopTimer();
}

void ShimmerTintButton::startHover()
{
    // Only the first enter after an exit restarts the sweep; a repeated enter leaves a running one
    // alone.
    if (! wasHovered)
        shimmerPhase = 0.0f;
    wasHovered = true;
    wake();
}

void ShimmerTintButton::endHover()
{
    // shimmerPhase is left as it is, so a sweep under way finishes while the fade runs back.
    wasHovered = false;
    wake();
}

void ShimmerTintButton::wake()
{
    // Zero means no previous tick. Without this reset the first step would count the whole time
    // spent at rest as elapsed.
    lastTickSeconds = 0.0;
    animating = true;
    if (! frameDriven)
        startTimer (timerIntervalMs);
}

void ShimmerTintButton::useFrameClock()
{
    frameDriven = true;
    // `animating` keeps its value, so an animation under way carries on with the owner's next
    // frameTick.
    stopTimer();
}

void ShimmerTintButton::frameTick (double nowSeconds)
{
    if (animating)
        step (nowSeconds);
}

void ShimmerTintButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::TextButton::mouseEnter (e);
    startHover();
}

void ShimmerTintButton::mouseExit (const juce::MouseEvent& e)
{
    juce::TextButton::mouseExit (e);
    endHover();
}

void ShimmerTintButton::mouseDown (const juce::MouseEvent& e)
{
    // Handlers run by the base class may delete the button, so the checker is created before the
    // call and asked before any member is used.
    juce::Component::BailOutChecker checker (this);
    juce::TextButton::mouseDown (e);
    if (checker.shouldBailOut())
        return;
    if (auto* parent = getParentComponent())
        parent->repaint();
}

void ShimmerTintButton::mouseUp (const juce::MouseEvent& e)
{
    // The click handler runs inside the base's mouse-up and may remove this button (a
    // "Dismiss" does): touch nothing of it afterwards unless it still exists.
    juce::Component::BailOutChecker checker (this);
    juce::TextButton::mouseUp (e);
    if (checker.shouldBailOut())
        return;
    if (auto* parent = getParentComponent())
        parent->repaint();
}

bool ShimmerTintButton::advanceAnimation (double now, bool mouseOver)
{
    // The first tick assumes 16 ms; later ones use the real gap, held to 1..50 ms. After a 2 s
    // stall the fade-in therefore moves by 0.05 / 0.18, about 0.28, instead of jumping to its end.
    double dt = lastTickSeconds > 0.0 ? now - lastTickSeconds : 0.016;
    dt = juce::jlimit (0.001, 0.05, dt);
    lastTickSeconds = now;

    const float target = mouseOver ? 1.0f : 0.0f;
    // The fade is linear: a 16 ms tick adds 0.016 / 0.18, about 0.089, so a full fade-in takes 12
    // ticks. The limits below stop the last one from overshooting.
    const float rate = (float) (dt / (mouseOver ? 0.18 : 0.22));
    if (hoverAmount < target)
        hoverAmount = juce::jmin (target, hoverAmount + rate);
    else if (hoverAmount > target)
        hoverAmount = juce::jmax (target, hoverAmount - rate);

    if (shimmerPhase >= 0.0f)
    {
        // A 16 ms tick adds 0.032, so the 32nd tick reaches 1.024 and puts the phase back to its
        // resting -1.
        shimmerPhase += (float) (2.0 * dt);
        if (shimmerPhase > 1.0f)
            shimmerPhase = -1.0f;
    }

    // Both values must have settled: the fade-in is over after 0.18 s, but the sweep still needs
    // ticks until about 0.5 s.
    if (std::abs (hoverAmount - target) < 0.001f && shimmerPhase < 0.0f)
    {
        hoverAmount = target;
        return false;
    }
    return true;
}

void ShimmerTintButton::timerCallback()
{
    step (juce::Time::getMillisecondCounterHiRes() * 0.001);
}

void ShimmerTintButton::step (double nowSeconds)
{
    // The fade follows the real mouse position; wasHovered only decides whether a sweep starts.
    const bool keepRunning = advanceAnimation (nowSeconds, isMouseOver (false));
    repaint();
    // The owner draws the glow around the button: only that ring of it changes.
    if (auto* parent = getParentComponent())
        parent->repaint (getBounds().expanded (glowMargin));
    if (! keepRunning)
    {
        // The repaints above are already requested, so the settled state is still drawn after the
        // clock stops.
        animating = false;
        stopTimer();
    }
}

void ShimmerTintButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    static LookAndFeelMethods fallback;
    if (auto* m = dynamic_cast<LookAndFeelMethods*> (&getLookAndFeel()))
        m->drawShimmerTintButton (g, *this, highlighted, down);
    else
        fallback.drawShimmerTintButton (g, *this, highlighted, down);
}

void ShimmerTintButton::LookAndFeelMethods::drawShimmerTintButton (juce::Graphics& g, ShimmerTintButton& b, bool,
                                                                   bool down)
{
    const auto& p = b.palette;
    const float t = b.hoverAmount;
    auto face = b.getLocalBounds().toFloat();
    if (down)
        face = face.translated (0.0f, 1.0f);
    // Taken from the face after its shift, so the highlight, label and sweep all move down with a
    // held button.
    const float x = face.getX(), y = face.getY(), w = face.getWidth(), h = face.getHeight();

    g.setColour (p.fill.interpolatedWith (down ? p.fillDown : p.fillHover, t));
    g.fillRect (face);
    g.setColour (p.outline.interpolatedWith (p.outlineHover, t));
    g.drawRect (face, 1.0f);

    if (t > 0.005f)
    {
        g.setColour (p.highlight.withAlpha (t * 0.75f));
        g.fillRect (x, y, w, 1.5f);
    }

    g.setColour (p.text.interpolatedWith (p.textHover, t));
    g.setFont (ZorvelFonts::sans (b.textSize, true));
    g.drawText (b.getButtonText().toUpperCase(), face, juce::Justification::centred, false);

    // The sweep comes after the label so that its light passes over the text. At the resting phase
    // of -1 painting ends here.
    const float phase = b.shimmerPhase;
    if (phase < 0.0f || phase > 1.0f)
        return;

    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (face.toNearestInt());
    // The light swells and dies away: 0 at both ends of the sweep and full at phase 0.5.
    const float intensity = juce::jlimit (0.0f, 1.0f, std::sin (phase * juce::MathConstants<float>::pi));
    // The band's middle travels from 18 px left of the face to 18 px right of it. On a 100 px
    // face, phase 0.5 gives x - 18 + 68 = x + 50, the centre.
    const float bandX = (x - 18.0f) + (w + 36.0f) * phase;
    // Half the sideways offset between top and bottom: at a height of 40 px it is about 7.3, so
    // the top runs some 14.6 px ahead of the bottom.
    const float slant = 0.36397f * h / 2.0f;
    const float topX = bandX + slant, bottomX = bandX - slant, midY = y + h / 2.0f;

    juce::Path band;
    band.startNewSubPath (topX - 14.0f, y);
    band.lineTo (topX + 14.0f, y);
    band.lineTo (bottomX + 14.0f, y + h);
    band.lineTo (bottomX - 14.0f, y + h);
    band.closeSubPath();

    const auto core = b.findColour (shimmerCoreColourId);
    juce::ColourGradient light (core.withAlpha (0.0f), topX - 14.0f, midY, core.withAlpha (0.0f), topX + 14.0f, midY,
                                false);
    light.addColour (0.32, p.shimmer.withAlpha (intensity * 0.38f));
    light.addColour (0.5, core.withAlpha (intensity * 0.75f));
    light.addColour (0.68, p.shimmer.withAlpha (intensity * 0.38f));
    g.setGradientFill (light);
    g.fillPath (band);

    g.setColour (core.withAlpha (intensity * 0.95f));
    g.drawLine (topX, y, bottomX, y + h, 1.2f);
}
