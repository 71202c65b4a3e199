/*
 * Paints the editor's waveform area in one of three ways, chosen in paint from viewState and
 * activeTab: the source waveform, the results overview or the extractor's channel view. The first
 * two render their costly layer into a cached image and rebuild it when the key made from the
 * input differs from the stored one; playhead, trim shading and trim handles are drawn live on
 * top. The channel view is painted afresh on each call. In all three a track length of 0 means
 * there is no waveform to show yet.
 */
#include "WaveformView.h"
#include "SecondsRuler.h"
#include "WaveformGeometry.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"
#include <cmath>

namespace
{
const juce::Colour yellow = Palette::yellow;
const juce::Colour cyan = Palette::stemDrums;

double lengthOf (const juce::AudioThumbnailBase* t)
{
    return t != nullptr ? t->getTotalLength() : 0.0;
}

// Divides by the visible span, so the callers below first test that it is above 0. Times outside
// the view give an x outside the strip.
float xOf (double t, const WaveformViewInput& in)
{
    const auto& s = in.waveformStrip;
    return (float) WaveformGeometry::timeToX (t, in.visibleStart, in.visibleEnd - in.visibleStart, s.getX(),
                                              s.getWidth());
}

void drawSecondsRuler (juce::Graphics& g, const WaveformViewInput& in)
{
    g.setColour (Palette::textLight);
    SecondsRuler::drawSecondsTicks (g, in.block, in.visibleStart, in.visibleEnd);
}

// Filled outline running left to right along mid - h and back along mid + h.
void fillBand (juce::Graphics& g, const std::vector<WaveformGeometry::BandColumn>& cols,
               float WaveformGeometry::BandColumn::*field, float x0, float mid)
{
    juce::Path p;
    p.startNewSubPath (x0, mid - cols[0].*field);
    for (size_t c = 1; c < cols.size(); ++c)
        p.lineTo (x0 + (float) c, mid - cols[c].*field);
    // The test runs before the decrement, so the unsigned index goes from the last column down to
    // 0 and stops without wrapping.
    for (size_t c = cols.size(); c-- > 0;)
        p.lineTo (x0 + (float) c, mid + cols[c].*field);
    p.closeSubPath();
    g.fillPath (p);
}
}

double WaveformViewInput::trackLength() const
{
    return lengthOf (stemThumbnails[0]);
}

std::array<float, 4> WaveformView::stemGains (const WaveformViewInput& in)
{
    std::array<float, 4> gains{};
    // Stems are drawn on tab 0 only. Zeros on the other tabs also keep volume changes from
    // altering the key made in settingsFor.
    if (in.activeTab != 0)
        return gains;
    // Decibels to linear gain: 0 dB gives 1, -6 dB about 0.5. From -60 dB down the stem counts as
    // silent.
    for (size_t i = 0; i < 4; ++i)
        gains[i] = in.stemVolumeDb[i] > -60.0f ? std::pow (10.0f, 0.05f * in.stemVolumeDb[i]) : 0.0f;
    return gains;
}

// Collects what paintResultsOverview depends on. A new input drawn there must be added here too,
// or the cached image stays as it was when that input changes.
WaveformViewSettings WaveformView::settingsFor (const WaveformViewInput& in)
{
    WaveformViewSettings s;
    s.block = in.block;
    s.rulerStrip = in.rulerStrip;
    s.waveformStrip = in.waveformStrip;
    s.displayScale100 = juce::roundToInt (in.displayScale * 100.0f);
    s.viewState = in.viewState;
    s.activeTab = in.activeTab;
    s.visibleStart = in.visibleStart;
    s.visibleEnd = in.visibleEnd;
    s.thumbnailLength = in.trackLength();
    s.tempo = in.tempo;
    const auto& beats = in.beatsInUse();
    // The beat list itself is not copied into the key; this anchor, the tempo and the beat count
    // stand for it. Outside dynamic mode the anchor is the first beat, or -999 when there are no
    // beats.
    s.gridAnchor = in.dynamicMode ? in.primaryAnchor : (beats.empty() ? -999.0 : beats.front());
    s.stemEnabled = in.stemEnabled;
    s.dynamicMode = in.dynamicMode;
    bool loaded = true;
    // One missing or partly loaded stem is enough for false. The change to true once all are
    // complete alters the key, so the image is redrawn from full data.
    for (auto* t : in.stemThumbnails)
        loaded = loaded && t != nullptr && t->isFullyLoaded();
    s.allStemsLoaded = loaded;
    s.stemGains = stemGains (in);
    s.beatCount = (int) beats.size();
    s.secondaryAnchorCount = in.secondaryAnchorCount;
    return s;
}

// Holds the inputs of paintSourceImage. Playhead and trim are left out because paintSource draws
// them over the image, so moving them costs no rebuild.
SourceWaveformKey WaveformView::sourceKeyFor (const WaveformViewInput& in)
{
    SourceWaveformKey k;
    k.waveformStrip = in.waveformStrip;
    k.displayScale100 = juce::roundToInt (in.displayScale * 100.0f);
    k.waveformGeneration = in.waveformGeneration;
    k.frameCount = in.bands != nullptr ? (int) in.bands->size() : 0;
    k.visibleStart = in.visibleStart;
    k.visibleEnd = in.visibleEnd;
    k.thumbnailLength = in.trackLength();
    k.bandsReady = in.bandsReady;
    k.thumbnailLoaded = in.stemThumbnails[0] != nullptr && in.stemThumbnails[0]->isFullyLoaded();
    return k;
}

juce::Image WaveformView::render (juce::Rectangle<int> area, float scale,
                                  const std::function<void (juce::Graphics&)>& painter)
{
    const float s = scale > 0.0f ? scale : 1.0f;
    // The image is sized in device pixels, at least one each way: a 300 x 100 area at scale 1.5
    // gives 450 x 150. It starts out transparent, so whatever the painter leaves empty shows what
    // lies beneath.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (area.getWidth() * s)),
                       juce::jmax (1, juce::roundToInt (area.getHeight() * s)), true);
    juce::Graphics g (image);
    // Moves the area's corner to the origin first and scales second, so painters keep using the
    // view's own coordinates: for an area at (20, 40), that point lands on pixel (0, 0).
    g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (s));
    painter (g);
    return image;
}

void WaveformView::paint (juce::Graphics& g, const WaveformViewInput& in)
{
    if (in.viewState != 4)
        paintSource (g, in);
    else if (in.activeTab != 2)
        paintResults (g, in);
    else
        paintChannel (g, in);
}

void WaveformView::paintExtractorTimeline (juce::Graphics& g, juce::Rectangle<int> r, WaveformViewInput in)
{
    g.setColour (Palette::rulerBody);
    g.fillRect (r.withHeight (juce::jmin (r.getHeight(), 28)));
    // The 28 px header splits into 12 px for the ruler and a 16 px gap, so a height of 200 leaves
    // a 172 px strip. With less than 28 px the gap shrinks before the ruler does and the strip
    // comes out empty, not negative.
    const int top = juce::jmin (r.getHeight(), 12);
    in.block = r.withHeight (top);
    in.rulerStrip = {};
    const int gap = juce::jmin (r.getHeight() - top, 16);
    in.waveformStrip = { r.getX(), r.getY() + top + gap, r.getWidth(), r.getHeight() - top - gap };
    paintChannel (g, in);
}

//==============================================================================
void WaveformView::paintSourceImage (juce::Graphics& g, const WaveformViewInput& in)
{
    const auto s = in.waveformStrip;
    g.setColour (Palette::background.withAlpha (0.85f));
    g.fillRect (s);
    const float mid = (float) s.getY() + (float) s.getHeight() / 2.0f;
    g.setColour (Palette::sheen.withAlpha (0.06f));
    g.fillRect ((float) s.getX(), std::floor (mid), (float) s.getWidth(), 1.0f);

    const double span = in.visibleEnd - in.visibleStart;
    // Until all of this holds, the plain thumbnail stands in. bandsReady is part of the key, so
    // its change leads to a new image.
    const bool bandsUsable = in.bandsReady && in.bands != nullptr && ! in.bands->empty() && span > 0.0
        && in.bandsSampleRate > 0.0 && in.bandsFrameSize >= 1;
    if (! bandsUsable)
    {
        if (auto* t = in.stemThumbnails[0])
        {
            g.setColour (Palette::waveformPlain);
            // This is the same 0.82 that bandColumns applies to the half-height, so the waveform
            // keeps its scale when the bands take over.
            t->drawChannel (g, s, in.visibleStart, in.visibleEnd, 0, 0.82f);
        }
        return;
    }

    auto cols = WaveformGeometry::bandColumns (*in.bands, in.bandsSampleRate, in.bandsFrameSize, in.visibleStart, span,
                                               s.getWidth(), s.getHeight());
    WaveformGeometry::smoothColumns (cols);
    // A strip without width yields no columns, and fillBand reads cols[0], so it must not be
    // called with none.
    if (cols.empty())
        return;

    const float x0 = (float) s.getX();
    // Painted back to front: where the bands overlap, high lies over mid and mid over low, with a
    // little of the layer beneath showing through.
    g.setColour (Palette::bandLow);
    fillBand (g, cols, &WaveformGeometry::BandColumn::low, x0, mid);
    g.setColour (Palette::bandMid.withAlpha (0.88f));
    fillBand (g, cols, &WaveformGeometry::BandColumn::mid, x0, mid);
    g.setColour (Palette::sheen.withAlpha (0.94f));
    fillBand (g, cols, &WaveformGeometry::BandColumn::high, x0, mid);

    for (size_t c = 0; c < cols.size(); ++c)
    {
        const auto& col = cols[c];
        if (! col.showsPeakLines())
            continue;
        // The half pixel puts the line on the middle of its column. With largest 20 and full 30,
        // the lines cover 20 to 30 px on either side of mid and leave the bands uncovered.
        const float x = x0 + (float) c + 0.5f;
        const float largest = col.largestBand();
        g.setColour (col.colour.withAlpha (0.85f));
        g.drawLine (x, mid - col.full, x, mid - largest, 1.0f);
        g.drawLine (x, mid + largest, x, mid + col.full, 1.0f);
    }
}

void WaveformView::drawPlayhead (juce::Graphics& g, const WaveformViewInput& in)
{
    // The negated tests also reject a NaN position, and a view without length does not reach the
    // division in xOf.
    if (! (in.playheadPos >= in.visibleStart && in.playheadPos <= in.visibleEnd) || ! (in.visibleEnd > in.visibleStart))
        return;
    const float x = xOf (in.playheadPos, in);
    const float top = (float) (in.rulerStrip.isEmpty() ? in.waveformStrip.getY() : in.rulerStrip.getY());
    const float bottom = (float) in.waveformStrip.getBottom();

    if (in.isPlaying)
    {
        // Two trails lie behind the line, both fading out to the left; next to the line their
        // opacities of 0.12 and 0.3 combine to about 0.38.
        g.setGradientFill (
            juce::ColourGradient (yellow.withAlpha (0.0f), x - 15.0f, top, yellow.withAlpha (0.12f), x, top, false));
        g.fillRect (x - 15.0f, top, 15.0f, bottom - top);
        g.setGradientFill (
            juce::ColourGradient (yellow.withAlpha (0.0f), x - 6.0f, top, yellow.withAlpha (0.3f), x, top, false));
        g.fillRect (x - 6.0f, top, 6.0f, bottom - top);
    }
    else
    {
        g.setColour (yellow.withAlpha (0.2f));
        g.drawLine (x, top, x, bottom, 3.0f);
    }
    g.setColour (yellow);
    g.drawLine (x, top, x, bottom, 0.5f);
    juce::Path tri;
    tri.addTriangle (x - 4.0f, top, x + 4.0f, top, x, top + 6.0f);
    g.fillPath (tri);
}

void WaveformView::drawTrimHandle (juce::Graphics& g, juce::Rectangle<int> strip, float x, bool isStart, bool active)
{
    // The 5 px margin keeps a start handle just left of the strip drawn, since its triangle points
    // 7 px to the right and still reaches in; the same goes for an end handle just past the right
    // edge.
    if (x < (float) strip.getX() - 5.0f || x > (float) strip.getRight() + 5.0f)
        return;
    const float top = (float) strip.getY(), bottom = (float) strip.getBottom();
    const float mid = (top + bottom) / 2.0f;
    if (active)
    {
        g.setColour (Palette::trimHandle.withAlpha (0.35f));
        g.drawLine (x, top, x, bottom, 3.5f);
    }
    const auto colour = active ? Palette::trimHandleActive : Palette::trimHandle;
    g.setColour (colour);
    g.drawLine (x, top, x, bottom, active ? 2.0f : 1.5f);
    // Mirrors the brackets and the triangle, so the start handle points right and the end handle
    // left, both into the kept part.
    const float dir = isStart ? 1.0f : -1.0f;
    g.drawLine (x, top + 0.75f, x + 3.5f * dir, top + 0.75f, 1.5f);
    g.drawLine (x, bottom - 0.75f, x + 3.5f * dir, bottom - 0.75f, 1.5f);

    juce::Path tri;
    tri.addTriangle (x, mid - 7.0f, x + 7.0f * dir, mid, x, mid + 7.0f);
    g.fillPath (tri);
    g.setColour (active ? Palette::sheen.withAlpha (0.65f) : Palette::shade.withAlpha (0.5f));
    g.strokePath (tri, juce::PathStrokeType (0.8f));
}

void WaveformView::paintSource (juce::Graphics& g, const WaveformViewInput& in)
{
    drawSecondsRuler (g, in);
    const auto s = in.waveformStrip;
    // Returns before the cache is touched, so the loading text is never stored as the waveform
    // image.
    if (in.trackLength() <= 0.0)
    {
        g.setColour (Palette::textLight);
        g.setFont (ZorvelFonts::sans (13.0f));
        g.drawText ("Loading Waveform...", s, juce::Justification::centred, false);
        return;
    }

    const auto key = sourceKeyFor (in);
    // The first paint has no valid image and has to build one. Image and key are replaced
    // together, as the key describes what the image shows.
    if (! sourceImage.isValid() || ! sameSourceWaveformKey (key, sourceKey))
    {
        sourceImage = render (s, in.displayScale, [&in] (juce::Graphics& ig) { paintSourceImage (ig, in); });
        sourceKey = key;
        ++sourceBuilds;
    }
    // drawImage uses the opacity of the current fill, which the ruler's colour has just set, so it
    // is put back to 1 first.
    g.setOpacity (1.0f);
    g.drawImage (sourceImage, s.toFloat());

    drawPlayhead (g, in);

    const double span = in.visibleEnd - in.visibleStart;
    if (span > 0.0)
    {
        const bool dragging = in.trimStartDragged || in.trimEndDragged;
        const auto shade = [&] (float from, float to)
        {
            if (to <= from)
                return;
            g.setColour (Palette::trimmedShade.withAlpha (0.68f));
            g.fillRect (from, (float) s.getY(), to - from, (float) s.getHeight());
            g.setColour (Palette::shade.withAlpha (dragging ? 0.35f : 0.22f));
            for (int y = s.getY(); y < s.getBottom(); y += 4)
                g.fillRect (from, (float) y, to - from, 1.0f);
        };
        const float left = (float) s.getX(), right = (float) s.getRight();
        // Clamped for the shading only: a trim start past the right edge shades the whole strip,
        // one left of the view shades nothing. The handles below take the unclamped x, so
        // drawTrimHandle can leave out those beyond the edge.
        const float xs = juce::jlimit (left, right, xOf (in.trimStart, in));
        const float xe = juce::jlimit (left, right, xOf (in.trimEnd, in));
        shade (left, xs);
        shade (xe, right);

        drawTrimHandle (g, s, xOf (in.trimStart, in), true, in.trimStartHovered || in.trimStartDragged);
        drawTrimHandle (g, s, xOf (in.trimEnd, in), false, in.trimEndHovered || in.trimEndDragged);
    }

    g.setColour (Palette::accent.withAlpha (0.35f));
    g.drawRect (s, 1);
    g.setColour (Palette::accentBright.withAlpha (0.4f));
    g.fillRect (s.getX(), s.getY(), s.getWidth(), 1);
}

//==============================================================================
void WaveformView::paintResultsOverview (juce::Graphics& g, const WaveformViewInput& in)
{
    drawSecondsRuler (g, in);

    const auto s = in.waveformStrip;
    if (in.activeTab == 0 && in.trackLength() > 0.0)
    {
        const auto gains = stemGains (in);
        struct Layer
        {
            size_t stem;
            juce::Colour colour;
        };
        // Later entries cover earlier ones, so stem 0 ends up in front.
        const Layer layers[] = { { 1, Palette::stemBass.withAlpha (0.85f) },
                                 { 2, Palette::stemOther.withAlpha (0.85f) },
                                 { 3, Palette::stemVocals.withAlpha (0.7f) },
                                 { 0, cyan.withAlpha (0.9f) } };
        for (const auto& layer : layers)
        {
            auto* t = in.stemThumbnails[layer.stem];
            if (! in.stemEnabled[layer.stem] || lengthOf (t) <= 0.0)
                continue;
            g.setColour (layer.colour);
            // The gain serves as vertical zoom, so a stem at -6 dB is drawn about half as high and
            // a silent one flat.
            t->drawChannel (g, s, in.visibleStart, in.visibleEnd, 0, gains[layer.stem]);
        }
    }

    const auto r = in.rulerStrip;
    const float rulerTop = (float) r.getY(), rulerBottom = (float) r.getBottom();
    // The marks get their x from the waveform strip and the ruler ticks reuse it, so both line up.
    for (const auto& m : WaveformGeometry::resultsBeatMarks (in.beatsInUse(), in.tempo, in.visibleStart, in.visibleEnd,
                                                             s.getX(), s.getWidth()))
    {
        const float x = m.x;
        if (! m.isBar)
        {
            g.setColour (Palette::sheen.withAlpha (0.15f));
            g.drawLine (x, rulerBottom - 10.0f, x, rulerBottom, 1.5f);
            g.setColour (Palette::sheen.withAlpha (0.3f));
            g.setFont (ZorvelFonts::sans (9.0f));
            g.drawText ("." + juce::String (m.beatInBar), (int) x + 3, r.getBottom() - 12, 20, 12,
                        juce::Justification::bottomLeft, false);
            g.setColour (Palette::sheen.withAlpha (0.15f));
            g.drawLine (x, (float) s.getY(), x, (float) s.getBottom(), 1.0f);
            continue;
        }

        g.setColour (Palette::textWhite);
        g.drawLine (x, rulerTop, x, rulerBottom, 2.0f);
        juce::Path tri;
        tri.addTriangle (x - 4.0f, rulerTop, x + 4.0f, rulerTop, x, rulerTop + 6.0f);
        g.setColour (Palette::red);
        g.fillPath (tri);

        const auto number = juce::String (m.barNumber);
        const auto bold = ZorvelFonts::sans (11.0f, true);
        // Measured in the bold font that draws the number and rounded up, so the suffix starts
        // right after it however many digits it has.
        const int textWidth = juce::roundToInt (std::ceil (bold.getStringWidthFloat (number)));
        g.setColour (Palette::textWhite);
        g.setFont (bold);
        g.drawText (number, (int) x + 4, r.getBottom() - 14, textWidth, 14, juce::Justification::bottomLeft, false);
        if (m.suffix)
        {
            g.setFont (ZorvelFonts::sans (9.0f));
            g.drawText (".1", (int) x + 4 + textWidth, r.getBottom() - 12, 20, 12, juce::Justification::bottomLeft,
                        false);
        }
        g.setColour (Palette::sheen.withAlpha (0.6f));
        g.drawLine (x, (float) s.getY(), x, (float) s.getBottom(), 2.5f);
    }
}

void WaveformView::paintResults (juce::Graphics& g, const WaveformViewInput& in)
{
    const auto area = in.block.getUnion (in.rulerStrip).getUnion (in.waveformStrip);
    if (area.isEmpty())
        return;

    const auto key = settingsFor (in);
    if (! resultsImage.isValid() || ! sameWaveformViewSettings (key, resultsKey))
    {
        resultsImage = render (area, in.displayScale, [&in] (juce::Graphics& ig) { paintResultsOverview (ig, in); });
        resultsKey = key;
        ++resultsBuilds;
    }
    g.setOpacity (1.0f);
    g.drawImage (resultsImage, area.toFloat());

    // The playhead is kept out of the image, so its movement during playback does not force a
    // rebuild.
    if (in.trackLength() > 0.0 && in.activeTab == 0)
        drawPlayhead (g, in);
}

//==============================================================================
void WaveformView::paintChannel (juce::Graphics& g, const WaveformViewInput& in)
{
    drawSecondsRuler (g, in);
    const auto s = in.waveformStrip;
    if (in.trackLength() <= 0.0)
    {
        g.setColour (Palette::textLight);
        g.setFont (ZorvelFonts::sans (13.0f));
        g.drawText ("Loading Waveform...", s, juce::Justification::centred, false);
        return;
    }
    const auto& ch = in.channel;
    const double span = in.visibleEnd - in.visibleStart;
    // The code below divides by the envelope's length and by the span and indexes up to count - 1,
    // so neither may be empty or 0. The ruler is already drawn at this point.
    if (lengthOf (ch.thumbnail) <= 0.0 || ch.envelope.empty() || ! (span > 0.0) || s.isEmpty())
        return;

    // The channel's waveform gets 45 % of the height and the envelope the rest: a 172 px strip
    // splits into 77 and 95.
    const auto upper = s.withHeight (juce::jmin (s.getHeight(), (int) (0.45 * s.getHeight())));
    const auto lower = s.withTrimmedTop (upper.getHeight());

    g.setGradientFill (juce::ColourGradient (Palette::paneTop, 0.0f, (float) s.getY(), Palette::paneBottom, 0.0f,
                                             (float) s.getBottom(), false));
    g.fillRect (s);
    g.setColour (Palette::shade.withAlpha (0.2f));
    for (int y = s.getY(); y < s.getBottom(); y += 4)
        g.fillRect (s.getX(), y, s.getWidth(), 1);
    {
        const auto sepTop = (float) lower.getY() - 0.5f;
        juce::ColourGradient sep (Palette::accentBright.withAlpha (0.0f), (float) s.getX() + 20.0f, sepTop,
                                  Palette::accentBright.withAlpha (0.0f), (float) s.getRight() - 20.0f, sepTop, false);
        sep.addColour (0.2, Palette::accentBright.withAlpha (0.3f));
        sep.addColour (0.5, Palette::accentBright.withAlpha (0.7f));
        sep.addColour (0.8, Palette::accentBright.withAlpha (0.3f));
        g.setGradientFill (sep);
        g.fillRect ((float) s.getX() + 20.0f, sepTop, (float) s.getWidth() - 40.0f, 1.5f);
    }

    const int count = (int) ch.envelope.size();
    // One envelope frame lasts 512 / 96000 s, about 5.33 ms, so e, the length of the whole
    // envelope, is about 5.33 s for 1000 frames.
    const double e = count * 512.0 / 96000.0;
    const double frameSeconds = 512.0 / 96000.0;
    const double norm = WaveformGeometry::envelopeNormaliser (ch.envelope);

    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (upper);
        float minV = 0.0f, maxV = 0.0f;
        // Takes the peak of the whole thumbnail, not of the view, so the height stays put while
        // scrolling. A peak of 0.25 gives a zoom of 4; at 0.001 or less the zoom is 1, which
        // avoids dividing by 0 and blowing up near silence.
        ch.thumbnail->getApproximateMinMax (0.0, ch.thumbnail->getTotalLength(), 0, minV, maxV);
        const float peak = juce::jmax (std::abs (minV), std::abs (maxV));
        g.setColour (cyan.withAlpha (0.9f));
        ch.thumbnail->drawChannel (g, upper, in.visibleStart, in.visibleEnd, 0, peak <= 0.001f ? 1.0f : 1.0f / peak);
    }

    const float bottom = (float) lower.getBottom();
    // Leaves headroom: a normalised value of 1 ends 5 px below the top of the lower pane.
    const float usable = (float) lower.getHeight() - 5.0f;
    const auto timeX = [&] (double t) { return xOf (t, in); };

    juce::Path outline;
    outline.startNewSubPath ((float) lower.getX(), bottom);
    {
        const int first = juce::jlimit (0, count - 1, (int) (in.visibleStart / e * count));
        const int last = juce::jlimit (0, count - 1, (int) (in.visibleEnd / e * count));
        // Thins the path when zoomed out: 4000 frames over 1000 px take every fourth value. With
        // fewer than two frames per pixel the step is 1.
        const int step = juce::jmax (1, (last - first) / juce::jmax (1, lower.getWidth()));
        for (int k = first; k <= last; k += step)
            outline.lineTo (timeX (e * k / count), bottom - (float) (ch.envelope[(size_t) k] / norm) * usable);
    }
    outline.lineTo ((float) (lower.getX() + s.getWidth()), bottom);
    outline.closeSubPath();

    // The 2 s margin finds regions outside the view whose attack or release reaches into it;
    // drawRegion then drops those that do not touch the view.
    const auto regions =
        WaveformGeometry::gateRegions (ch.envelope, norm, ch.threshold, frameSeconds, in.visibleStart - 2.0,
                                       in.visibleEnd + 2.0, ch.attackMs, ch.releaseMs);
    const auto drawRegion = [&] (const WaveformGeometry::TimeRegion& r, float alpha)
    {
        if (r.end < in.visibleStart || r.start > in.visibleEnd)
            return;
        const float a = juce::jlimit ((float) s.getX(), (float) s.getRight(), timeX (r.start));
        const float b = juce::jlimit ((float) s.getX(), (float) s.getRight(), timeX (r.end));
        g.setColour (cyan.withAlpha (alpha));
        g.fillRect (a, bottom - 3.0f, juce::jmax (1.0f, b - a), 3.0f);
    };
    // Held regions go first and faint, so the raw ones stand out on top and the paler remainder
    // shows the attack and release.
    for (const auto& r : regions.held)
        drawRegion (r, 0.4f);
    for (const auto& r : regions.raw)
        drawRegion (r, 0.9f);

    g.setColour (cyan.withAlpha (0.5f));
    g.fillPath (outline);
    g.setColour (cyan);
    g.strokePath (outline, juce::PathStrokeType (1.5f));

    // The threshold uses the normalised scale of the outline, so the envelope reaches this line
    // where gateRegions counts a frame as open. At 0.5 with 90 px usable, the line lies 45 px
    // above the bottom.
    const float ty = bottom - (float) ch.threshold * usable;
    g.setColour (Palette::shade.withAlpha (0.75f));
    g.fillRect ((float) s.getX() - 2.0f, ty, (float) s.getWidth() + 4.0f, bottom - ty + 2.0f);
    const auto green = Palette::thresholdGreen;
    g.setColour (green);
    g.drawLine ((float) s.getX(), ty, (float) s.getRight(), ty, 2.0f);
    {
        const auto text = WaveformGeometry::thresholdLabel (ch.threshold);
        const auto font = ZorvelFonts::arial (11.0f, true);
        const float tw = font.getStringWidthFloat (text);
        g.setColour (Palette::shade.withAlpha (0.7f));
        g.fillRoundedRectangle ((float) s.getX() + 5.0f, ty - 17.0f, tw + 12.0f, 15.0f, 4.0f);
        g.setColour (green);
        g.setFont (font);
        g.drawText (text, s.getX() + 11, (int) ty - 16, (int) (tw + 12.0f), 13, juce::Justification::centredLeft,
                    false);
    }

    for (const auto& m : ch.markers)
    {
        if (m.time < in.visibleStart || m.time > in.visibleEnd)
            continue;
        // The marker's height comes from the envelope frame at its time, scaled like the outline;
        // a time outside the envelope gives 0 and puts it on the baseline.
        const int frame = (int) (m.time / e * count);
        const double f = (frame >= 0 && frame < count) ? ch.envelope[(size_t) frame] / norm : 0.0;
        const float x = timeX (m.time);
        const float y = bottom - usable * (float) f;
        // A user marker ignores hitClass: it is purple when the envelope reaches the threshold at
        // its time and red when it does not. The others go by class, with red for anything but 0
        // and 2.
        juce::Colour colour = m.user ? (f >= ch.threshold ? Palette::userHitPurple : Palette::red)
            : m.hitClass == 0        ? Palette::success
            : m.hitClass == 2        ? Palette::hitOrange
                                     : Palette::red;
        g.setColour (colour.withAlpha (0.6f));
        g.drawLine (x, (float) upper.getY(), x, bottom, 1.5f);
        g.setColour (colour);
        if (m.user)
        {
            g.fillEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f);
            g.setColour (Palette::textWhite);
            g.setFont (ZorvelFonts::sans (8.0f, true));
            g.drawText ("M", juce::Rectangle<float> (x - 5.0f, y - 5.0f, 10.0f, 10.0f), juce::Justification::centred,
                        false);
        }
        else if (m.hitClass == 1)
        {
            g.drawLine (x - 4.0f, y - 4.0f, x + 4.0f, y + 4.0f, 2.0f);
            g.drawLine (x - 4.0f, y + 4.0f, x + 4.0f, y - 4.0f, 2.0f);
        }
        else
        {
            g.fillEllipse (x - 4.0f, y - 4.0f, 8.0f, 8.0f);
        }
    }

    g.setColour (Palette::sheen.withAlpha (0.2f));
    g.drawRect (upper, 1);
    g.drawRect (lower, 1);

    std::optional<float> markerX;
    // During an overview drag the marker holds the middle, the spot whose time rulerReleaseTime
    // returns after a pan; otherwise it follows the selected hit while that is in view.
    if (in.overviewDragging)
        markerX = (float) lower.getCentreX();
    else if (ch.selectedHitTime && *ch.selectedHitTime >= in.visibleStart && *ch.selectedHitTime <= in.visibleEnd)
        markerX = timeX (*ch.selectedHitTime);
    if (markerX)
    {
        const float x = *markerX;
        const float top = (float) upper.getY();
        // The base is kept inside the strip while the tip stays on x, so near an edge the triangle
        // leans: 2 px from the left, the base spans 0 to 10 and the tip sits at 2.
        const float baseLeft = juce::jlimit ((float) s.getX(), (float) s.getRight() - 10.0f, x - 5.0f);
        juce::Path tri;
        tri.addTriangle (baseLeft, top, baseLeft + 10.0f, top, x, top + 7.0f);
        g.setColour (Palette::red);
        g.fillPath (tri);
    }
}
