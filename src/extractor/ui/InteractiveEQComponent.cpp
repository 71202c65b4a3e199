/*
 * Draws the EQ view, turns mouse drags into band changes and animates a spectrum from blocks of
 * audio. A tick takes a pending block, transforms it in place, updates the displayed spectrum and
 * repaints only if that changed. feedReady decides who may touch the shared block: while it is set
 * the block belongs to this component, and clearing it gives the block back. Drags write to bands
 * directly and tell the owner through the three callbacks.
 */
#include "extractor/ui/InteractiveEQComponent.h"
#include "lookandfeel/Palette.h"
#include "extractor/ui/ExtractorFonts.h"
#include <cmath>

using namespace EqViewMath;

InteractiveEQComponent::InteractiveEQComponent()
{
    // JUCE then skips whatever lies behind this component, so paint has to cover the whole area.
    setOpaque (true);
    // About 62 ticks a second, until useFrameClock hands the ticking to the owner.
    startTimer (16);
}

InteractiveEQComponent::~InteractiveEQComponent()
{
    // The Timer base outlives this class's members, so the callbacks are ended before the members
    // that tick uses go away.
    stopTimer();
}

void InteractiveEQComponent::setSpectrumFeed (float* fftData, std::atomic<bool>* blockReady) noexcept
{
    // Only the pointers are kept: the block and the flag must stay alive for as long as they are
    // set here.
    feedData = fftData;
    feedReady = blockReady;
}

void InteractiveEQComponent::clearSpectrum()
{
    // Hands a waiting block back unread, so the next tick does not bring old audio into the
    // emptied display.
    if (feedReady != nullptr)
        feedReady->store (false, std::memory_order_release);
    spectrum.fill (0.0f);
    repaint();
}

void InteractiveEQComponent::tick()
{
    // Stays null when no block is waiting; updateSpectrum still runs then, so the display can
    // fall.
    const float* magnitudes = nullptr;
    // The audio thread fills the block before it sets the flag; acquiring the flag makes the
    // block's contents visible here, and the release below hands the block back.
    if (feedData != nullptr && feedReady != nullptr && feedReady->load (std::memory_order_acquire))
    {
        // The window covers the 2048 samples in the first half of the block. The transform needs
        // all 4096 floats as working space and overwrites the samples with magnitudes.
        window.multiplyWithWindowingTable (feedData, (size_t) fftSize);
        fft.performFrequencyOnlyForwardTransform (feedData);
        magnitudes = feedData;
    }
    const bool changed = updateSpectrum (spectrum, magnitudes);
    // The flag may only be cleared after updateSpectrum, because magnitudes points into the shared
    // block and the audio thread may refill it from then on.
    if (magnitudes != nullptr)
        feedReady->exchange (false, std::memory_order_acq_rel);
    if (changed)
        repaint();
}

void InteractiveEQComponent::mouseDown (const juce::MouseEvent& e)
{
    // Called before a handle is picked, so the owner hears of every press, even one that holds no
    // band, and can still read the values from before the drag. mouseUp makes the matching end
    // call in the same way.
    if (onBandDragStart)
        onBandDragStart();
    selectedBand = pickBand (bands, e.position.x, e.position.y, (float) getWidth(), (float) getHeight());
    repaint();
}

void InteractiveEQComponent::mouseDrag (const juce::MouseEvent& e)
{
    // A negative index means that no handle is held.
    if (selectedBand < 0)
        return;
    if (dragBand (bands, selectedBand, e.position.x, e.position.y, (float) getWidth(), (float) getHeight()))
    {
        repaint();
        if (onBandChanged)
            onBandChanged();
    }
}

void InteractiveEQComponent::mouseUp (const juce::MouseEvent&)
{
    // Cleared first, so onBandDragEnd already sees no band selected.
    selectedBand = -1;
    if (onBandDragEnd)
        onBandDragEnd();
    repaint();
}

void InteractiveEQComponent::drawBackground (juce::Graphics& g, float W, float H) const
{
    const auto b = juce::Rectangle<float> (W, H);
    const juce::Colour cyan = Palette::accentBright, teal = Palette::accent;

    g.setGradientFill (juce::ColourGradient (Palette::paneTop, 0.0f, 0.0f, Palette::paneBottom, 0.0f, H, false));
    g.fillRect (b);
    g.setColour (Palette::shade.withAlpha (0.2f));
    for (float y = 0.0f; y < H; y += 4.0f)
        g.drawHorizontalLine ((int) y, 0.0f, W);

    g.setColour (Palette::screenShade);
    g.drawHorizontalLine (0, 0.0f, W);
    g.drawVerticalLine (0, 0.0f, H);
    g.setColour (Palette::screenLight);
    g.drawHorizontalLine ((int) H - 1, 0.0f, W);
    g.drawVerticalLine ((int) W - 1, 0.0f, H);
    g.setColour (cyan.withAlpha (0.28f));
    // The borders are inset by 1 and 2 units; jmax stops the sizes going negative in a tiny view.
    g.drawRect (b.reduced (1.0f).withSizeKeepingCentre (juce::jmax (0.0f, W - 2), juce::jmax (0.0f, H - 2)), 1.0f);
    g.setColour (teal.withAlpha (0.14f));
    g.drawRect (b.withSizeKeepingCentre (juce::jmax (0.0f, W - 4), juce::jmax (0.0f, H - 4)), 1.0f);
}

void InteractiveEQComponent::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const float W = b.getWidth(), H = b.getHeight();
    const juce::Colour cyan = Palette::accentBright, teal = Palette::accent;

    // The background (gradient, scan lines, borders) depends on the size alone and is kept
    // in an opaque image at the display's pixel density, as long as the view covers whole
    // display pixels. The grid and its labels (text lands on whole pixels by where it is
    // on the display), the spectrum, the response and the handles are drawn on it live.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const float pw = scale * W, ph = scale * H;
    // At scale 1.5 a width of 300 gives 450 pixels and can use the image, while 301 gives 451.5
    // and is drawn directly, since stretching an image to a part pixel would blur the lines.
    if (scale > 0.0f && pw >= 1.0f && ph >= 1.0f && pw == std::floor (pw) && ph == std::floor (ph))
    {
        // The scale is compared too, because 200 units at scale 1 and 100 at scale 2 need the same
        // pixel size but a different drawing.
        if (background.getWidth() != (int) pw || background.getHeight() != (int) ph || backgroundScale != scale)
        {
            background = juce::Image (juce::Image::RGB, (int) pw, (int) ph, true);
            backgroundScale = scale;
            juce::Graphics bg (background);
            // drawBackground works in component units; this maps them to the image's pixels.
            bg.addTransform (juce::AffineTransform::scale (scale));
            drawBackground (bg, W, H);
        }
        g.drawImage (background, b);
    }
    else
        drawBackground (g, W, H);

    g.setFont (ExtractorFonts::plain (9.0f));
    const std::pair<float, const char*> grid[] = {
        { 100.0f, "100" }, { 500.0f, "500" }, { 1000.0f, "1k" }, { 5000.0f, "5k" }, { 10000.0f, "10k" }
    };
    for (const auto& [f, label] : grid)
    {
        const float x = frequencyToX (f, W);
        g.setColour (cyan.withAlpha (0.15f));
        g.drawVerticalLine ((int) x, 0.0f, H);
        g.setColour (Palette::sheen.withAlpha (0.55f));
        g.drawText (label, juce::Rectangle<float> (x - 15.0f, H - 14.0f, 30.0f, 12.0f),
                    juce::Justification::centredBottom);
    }

    const int zeroY = (int) (H * 0.5f);
    g.setColour (cyan.withAlpha (0.3f));
    g.drawHorizontalLine (zeroY, 0.0f, W);
    g.setColour (Palette::sheen.withAlpha (0.55f));
    g.drawText ("0 dB", juce::Rectangle<float> (4.0f, (float) zeroY - 14.0f, 30.0f, 12.0f),
                juce::Justification::centredLeft);

    bool anySpectrum = false;
    for (auto v : spectrum)
        anySpectrum = anySpectrum || v > 0.0f;
    // With every value at 0 the outline would still be stroked as a line along the bottom edge.
    if (anySpectrum)
    {
        juce::Path p;
        p.startNewSubPath (0.0f, H);
        // Index 127 lands on the right edge, and a value of 1 reaches 90 percent of the height.
        for (int i = 0; i < numDisplayBands; ++i)
            p.lineTo ((float) i / 127.0f * W, H - spectrum[(size_t) i] * H * 0.9f);
        p.lineTo (W, H);
        p.closeSubPath();
        g.setColour (teal.withAlpha (0.32f));
        g.fillPath (p);
        g.setColour (cyan.withAlpha (0.85f));
        g.strokePath (p, juce::PathStrokeType (1.5f));
    }

    if (W > 0.0f && H > 0.0f)
    {
        juce::Path response;
        for (float x = 0.0f; x <= W; x += 2.0f)
        {
            // Maps +maxGainDb to the top, 0 dB to the middle and -maxGainDb to the bottom.
            const float y = (maxGainDb - responseDb (bands, xToFrequency (x, W))) * H / (2.0f * maxGainDb);
            if (x == 0.0f)
                response.startNewSubPath (x, y);
            else
                response.lineTo (x, y);
        }
        // The copy is closed along the 0 dB line for filling. response itself stays open, so its
        // stroke follows the curve alone.
        auto filled = response;
        filled.lineTo (W, H / 2.0f);
        filled.lineTo (0.0f, H / 2.0f);
        filled.closeSubPath();
        g.setColour (cyan.withAlpha (0.28f));
        g.fillPath (filled);
        g.setColour (cyan);
        g.strokePath (response, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }

    for (int i = 0; i < 3; ++i)
    {
        const juce::Point<float> c (frequencyToX (bands[(size_t) i].frequency, W),
                                    gainToY (bands[(size_t) i].gainDb, H));
        // The held handle gets a wide, faint disc under a larger dot. Handles are drawn in band
        // order, so a later band covers an earlier one where they overlap.
        if (i == selectedBand)
        {
            g.setColour (cyan.withAlpha (0.55f));
            g.fillEllipse (juce::Rectangle<float> (20.0f, 20.0f).withCentre (c));
            g.setColour (cyan);
            g.fillEllipse (juce::Rectangle<float> (8.5f, 8.5f).withCentre (c));
            g.setColour (Palette::textWhite);
            g.drawEllipse (juce::Rectangle<float> (8.5f, 8.5f).withCentre (c), 1.8f);
        }
        else
        {
            g.setColour (cyan);
            g.fillEllipse (juce::Rectangle<float> (6.5f, 6.5f).withCentre (c));
            g.setColour (Palette::sheen.withAlpha (0.9f));
            g.drawEllipse (juce::Rectangle<float> (6.5f, 6.5f).withCentre (c), 1.3f);
        }
    }
}
