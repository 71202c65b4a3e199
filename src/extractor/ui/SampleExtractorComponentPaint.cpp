// Painting and mouse handling of the sample extractor panel.
#include "extractor/ui/SampleExtractorComponent.h"
#include "lookandfeel/Palette.h"
#include "editor/services/ExternalDragService.h"
#include "extractor/ExtractorMouseMaths.h"
#include "extractor/ui/ExtractorFonts.h"
#include <cmath>
#include <cstring>

namespace
{
using namespace ExtractorMouseMaths;
const juce::Colour cyan = Palette::accentBright, teal = Palette::accent;
// Takes just an alpha; the tone itself comes from Palette::sheen, so a palette change reaches the
// borders, rules and captions drawn with it.
const auto white = [] (float a) { return Palette::sheen.withAlpha (a); };

bool hasSize (juce::Rectangle<float> r)
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

// plateBands and drawControlPlate must agree on this radius. The latter truncates it to int for
// its rows, so a radius of 6.5 would put part of the curve inside the rows filled as a plain
// rectangle.
constexpr float plateCorner = 6.0f;

// The rounded plate behind a group of controls: the group's area with a 6 px margin, or
// nothing for a group without width.
juce::Rectangle<float> plateOf (juce::Rectangle<float> a)
{
    if (a.getWidth() <= 0.0f)
        return {};
    // A group at x 100, y 50, 200 wide and 40 high gives a plate at 94, 44 of 212 by 52. A zero
    // height is not rejected and gives a plate 12 px high.
    return { a.getX() - 6.0f, a.getY() - 6.0f, juce::jmax (0.0f, a.getWidth() + 12.0f),
             juce::jmax (0.0f, a.getHeight() + 12.0f) };
}

// Whole pixels of a plate that its fill covers completely: the band between the rounded
// corners across the width, and the strips above and below it between the corners, all
// kept 1 px off the plate's edge. Empty for a plate too small to have them.
std::array<juce::Rectangle<int>, 3> plateBands (juce::Rectangle<float> r)
{
    // Rounds inwards, so a pixel that is partly covered stays out: 10.4 to 20.7 becomes 11 to 20.
    const auto span = [] (float from, float to)
    { return std::pair<int, int> ((int) std::ceil (from), (int) std::floor (to)); };
    // For a plate at 94, 44 of 212 by 52 the outer span is x 95 to 305 and y 45 to 95, the inner
    // one x 100 to 300 and y 50 to 90. The bands are then 210 by 40 in the middle and 200 by 5
    // above and below.
    const auto [x0, x1] = span (r.getX() + 1.0f, r.getRight() - 1.0f);
    const auto [y0, y1] = span (r.getY() + 1.0f, r.getBottom() - 1.0f);
    const auto [cx0, cx1] = span (r.getX() + plateCorner, r.getRight() - plateCorner);
    const auto [cy0, cy1] = span (r.getY() + plateCorner, r.getBottom() - plateCorner);
    // A reversed or empty span gives an empty rectangle, which CoveredPixels::add drops.
    const auto rect = [] (int l, int t, int rr, int b)
    { return rr > l && b > t ? juce::Rectangle<int> (l, t, rr - l, b - t) : juce::Rectangle<int>(); };
    if (cy1 <= cy0 || cx1 <= cx0)
        return {};
    return { rect (x0, cy0, x1, cy1), rect (cx0, y0, cx1, cy0), rect (cx0, cy1, cx1, y1) };
}

// The whole pixels inside an area.
juce::Rectangle<int> wholePixelsOf (juce::Rectangle<float> r)
{
    // Rounding inwards leaves the partly covered edge pixels to the panel's fill. Rounding
    // outwards would exclude pixels that the view covers in part, and the panel would be missing
    // beneath them.
    const int x0 = (int) std::ceil (r.getX()), y0 = (int) std::ceil (r.getY());
    const int x1 = (int) std::floor (r.getRight()), y1 = (int) std::floor (r.getBottom());
    return x1 > x0 && y1 > y0 ? juce::Rectangle<int> (x0, y0, x1 - x0, y1 - y0) : juce::Rectangle<int>();
}

// True when whole pixels of the panel stay whole pixels on the display.
bool wholePixelsStayWhole (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Scales of 1, 2 and 3 pass. At 1.5 a 1 px line would span one and a half display pixels, so
    // callers take the antialiased route instead.
    return scale >= 1.0f && scale == std::floor (scale);
}

// The pixels of the panel that later drawing covers with opaque pixels (the waveform
// views and the plates' insides): a panel's fill leaves them out.
struct CoveredPixels
{
    // Eleven slots match what paint can add: the sample view, the hit view and three bands for
    // each of three plates.
    std::array<juce::Rectangle<int>, 11> areas;
    int count = 0;
    void add (juce::Rectangle<int> r)
    {
        // An area that does not fit is dropped without harm to the picture: the panel then fills
        // those pixels too and later drawing goes over them.
        if (! r.isEmpty() && count < (int) areas.size())
            areas[(size_t) count++] = r;
    }
};

// A dark panel with a faint border.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> r, const CoveredPixels& covered)
{
    if (r.isEmpty())
        return;
    g.setColour (Palette::rulerBody);
    {
        // The saved state confines the exclusions to the fill. Without restoring it, the border
        // would also be cut wherever a covered area touches it.
        juce::Graphics::ScopedSaveState save (g);
        const auto bounds = r.getSmallestIntegerContainer();
        // Areas outside this panel are skipped, which keeps the clip region simple. Pixels
        // excluded here get no panel colour, so whatever registered them has to paint them fully.
        for (int i = 0; i < covered.count; ++i)
            if (covered.areas[(size_t) i].intersects (bounds))
                g.excludeClipRegion (covered.areas[(size_t) i]);
        g.fillRect (r);
    }
    g.setColour (white (0.04f));
    const auto whole = r.toNearestInt();
    // The equality holds just for whole coordinates. Two pixels are the least at which opposite
    // sides do not share a row or column, which would blend the translucent colour twice.
    if (whole.toFloat() == r && whole.getWidth() >= 2 && whole.getHeight() >= 2 && wholePixelsStayWhole (g))
    {
        // The border's four sides as drawRect splits them, without its edge table.
        g.fillRect (whole.withHeight (1));
        g.fillRect (whole.withTop (whole.getBottom() - 1));
        // The vertical sides leave out the top and bottom rows, as those already hold the corners
        // and a second translucent coat would show as brighter dots.
        g.fillRect (whole.reduced (0, 1).withWidth (1));
        g.fillRect (whole.reduced (0, 1).withLeft (whole.getRight() - 1));
    }
    else
        g.drawRect (r, 1.0f);
}
}

void SampleExtractorComponent::drawControlPlate (juce::Graphics& g, juce::Rectangle<float> a, PlateCache& cache) const
{
    const auto r = plateOf (a);
    if (r.isEmpty())
        return;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The paths are rebuilt when the plate moves, changes size or meets another display scale; an
    // empty fill marks a cache not used yet. Two plates sharing one cache would rebuild it on each
    // paint.
    if (cache.fill.isEmpty() || cache.area != r || cache.scale != scale)
    {
        cache.area = r;
        cache.scale = scale;
        cache.fill.clear();
        cache.fill.addRoundedRectangle (r, plateCorner);
        cache.outline.clear();
        // The scale is passed as extra accuracy, so the curves are flattened finely enough for the
        // display. That is why it belongs to the cache test.
        juce::PathStrokeType (1.5f).createStrokedPath (cache.outline, cache.fill, {}, scale);
    }
    g.setColour (Palette::plateBody);
    const auto whole = r.toNearestInt();
    // More than 12 px of height leaves at least one plain row between the corners. The 12 px plate
    // of a group without height fails this test and is filled as a path.
    if (whole.toFloat() == r && whole.getHeight() > 2 * (int) plateCorner && wholePixelsStayWhole (g))
    {
        // The rows between the rounded corners are plain: a rectangle. The path fills only
        // the rows of the corners, each time over a strip 1 px wider than the plate so
        // that the plate's right edge lies inside the strip.
        const int corner = (int) plateCorner;
        g.fillRect (whole.withTrimmedTop (corner).withTrimmedBottom (corner));
        // On a plate 52 px high the rectangle above takes the middle 40 rows, and these two strips
        // take the 6 rows at the top and the 6 at the bottom.
        for (auto rows : { whole.withHeight (corner), whole.withTop (whole.getBottom() - corner) })
        {
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (rows.withWidth (rows.getWidth() + 1));
            g.fillPath (cache.fill);
        }
    }
    else
        g.fillPath (cache.fill);
    g.setColour (Palette::shade.withAlpha (0.6f));
    g.fillPath (cache.outline);
    g.setColour (white (0.08f));
    g.drawLine (r.getX() + 3.0f, r.getY() + 1.0f, r.getRight() - 3.0f, r.getY() + 1.0f, 1.5f);
}

void SampleExtractorComponent::drawCaptionWithNameBox (juce::Graphics& g, juce::Rectangle<float> area,
                                                       const juce::String& prefix, const juce::String& name,
                                                       const juce::String& suffix) const
{
    const auto font = ExtractorFonts::bold (13.0f);
    g.setFont (font);
    const float p = (float) font.getStringWidth (prefix), q = (float) font.getStringWidth (suffix);
    // 104 is the 80 px box plus a gap of 12 px on both sides. With x 0, width 400, prefix 100 and
    // suffix 60 the text starts at (400 - 264) / 2 = 68, the box at 180 and the suffix at 272.
    // Truncating puts the box on a whole pixel, since string widths are integers.
    const float g0 = std::trunc ((area.getWidth() - (p + q + 104.0f)) * 0.5f + area.getX());
    g.setColour (white (0.85f));
    g.drawText (prefix, juce::Rectangle<float> (g0, area.getY(), p, area.getHeight()),
                juce::Justification::centredRight, false);
    const float bx = g0 + p + 12.0f, t = (area.getHeight() - 20.0f) * 0.5f + area.getY();
    const juce::Rectangle<float> box (bx, t - 2.0f, 80.0f, 22.0f);
    g.setGradientFill (juce::ColourGradient (Palette::screenTop, 0.0f, box.getY(), Palette::screenBottom, 0.0f,
                                             box.getBottom(), false));
    g.fillRect (box);
    // Shade on the top and left and light on the bottom and right make the box look sunken.
    g.setColour (Palette::screenShade);
    g.drawHorizontalLine ((int) box.getY(), box.getX(), box.getRight());
    g.drawVerticalLine ((int) box.getX(), box.getY(), box.getBottom());
    g.setColour (Palette::screenLight);
    // drawHorizontalLine fills the row below the y it is given, so the last row inside the box is
    // one less than its bottom. The same holds for the right column.
    g.drawHorizontalLine ((int) box.getBottom() - 1, box.getX(), box.getRight());
    g.drawVerticalLine ((int) box.getRight() - 1, box.getY(), box.getBottom());
    g.setColour (teal.withAlpha (0.15f));
    g.drawRect (juce::Rectangle<float> (bx + 1.0f, t - 1.0f, 78.0f, 20.0f), 1.0f);
    g.setColour (Palette::textWhite);
    g.drawText (name, juce::Rectangle<float> (bx, t, 80.0f, 18.0f), juce::Justification::centred, true);
    g.setColour (white (0.85f));
    g.drawText (suffix, juce::Rectangle<float> (bx + 92.0f, area.getY(), q, area.getHeight()),
                juce::Justification::centredLeft, false);
}

// from and to are fractions of the view's length, not percentages. The parts outside them are
// shaded first, and the two markers go on top so that the shade does not dull them.
void SampleExtractorComponent::drawTrimOverlay (juce::Graphics& g, juce::Rectangle<float> a, double from,
                                                double to) const
{
    if (! hasSize (a))
        return;
    const float x = a.getX(), w = a.getWidth(), y = a.getY(), h = a.getHeight();
    // The start is held at the left edge and the end at the right edge, so the shade does not
    // spill over that side of the view.
    const float startX = juce::jmax (x, (float) markerX (a, from));
    const float endX = juce::jmin (x + w, (float) markerX (a, to));
    g.setColour (Palette::shade.withAlpha (0.75f));
    if (startX > x)
        g.fillRect (juce::Rectangle<float> (x, y, startX - x, h));
    if (endX < x + w)
        g.fillRect (juce::Rectangle<float> (endX, y, x + w - endX, h));
    // Markers are drawn even when nothing is trimmed. At the very edge half of the 6 px glow then
    // falls outside the area.
    for (float m : { startX, endX })
    {
        g.setColour (cyan.withAlpha (0.2f));
        g.fillRect (juce::Rectangle<float> (m - 3.0f, y, 6.0f, h));
        g.setColour (cyan);
        g.fillRect (juce::Rectangle<float> (m - 0.75f, y, 1.5f, h));
        g.fillRect (juce::Rectangle<float> (m - 4.0f, y, 8.0f, 2.0f));
        g.fillRect (juce::Rectangle<float> (m - 4.0f, y + h - 2.0f, 8.0f, 2.0f));
    }
}

void SampleExtractorComponent::drawLevelMark (juce::Graphics& g, float level, const juce::String& text) const
{
    const auto a = areas.sampleViewArea;
    const float cy = a.getY() + a.getHeight() / 2.0f, hh = a.getHeight() / 2.0f;
    g.setColour (white (0.12f));
    g.drawHorizontalLine ((int) (cy - level * hh), a.getX(), a.getRight());
    g.drawHorizontalLine ((int) (cy + level * hh), a.getX(), a.getRight());
    g.setColour (white (0.8f));
    g.setFont (ExtractorFonts::plain (9.0f));
    g.drawText (text, juce::Rectangle<float> (a.getRight() - 35.0f, std::trunc (cy - level * hh) - 5.0f, 30.0f, 10.0f),
                juce::Justification::centredRight, false);
}

// Returns the envelope stage to light up, or 0 for none, from the hovered or dragged slider or the
// handle being dragged. Earlier tests win when several apply. Decay and sustain share stage 3, as
// both shape the same falling segment.
int SampleExtractorComponent::highlightedStage() const
{
    const auto active = [] (const juce::Slider& s) { return s.isMouseOverOrDragging(); };
    if (active (attackSlider) || envelopeHandle == 1)
        return 1;
    if (active (holdSlider) || envelopeHandle == 2)
        return 2;
    if (active (decaySlider) || active (sustainSlider) || envelopeHandle == 3)
        return 3;
    if (active (releaseSlider))
        return 4;
    return 0;
}

void SampleExtractorComponent::drawTimeScale (juce::Graphics& g, juce::Rectangle<float> area, double T,
                                              bool compact) const
{
    // Written as a negated comparison so that a T that is not a number is refused along with zero
    // and negative values.
    if (! hasSize (area) || ! (T > 0.0))
        return;
    const auto inner = compact ? area : innerOf (area);
    const juce::Rectangle<float> band = compact
        ? juce::Rectangle<float> (area.getX(), area.getBottom() - 15.0f, area.getWidth(), 15.0f)
        : juce::Rectangle<float> (std::trunc (area.getX()), std::trunc (area.getBottom()) - 15.0f, area.getWidth(),
                                  15.0f);
    const double pre = capturePreMs;
    // With T 500, pre 100 and an inner width of 1000, a millisecond is 2 px wide and time zero
    // lies 200 px from the inner left edge.
    const float pxPerMs = (float) (inner.getWidth() / T);
    const float x0 = (float) (pre / T) * inner.getWidth() + inner.getX();
    // Cymbals and captures of 400 ms or more get wider steps, which keeps the labels apart. With T
    // 500 and pre 100 the ticks fall at 0, +150 and +300.
    const double step = (isCymbalInstrument() || T >= 400.0) ? 150.0 : 50.0;
    const auto font = compact ? ExtractorFonts::plain (9.0f) : ExtractorFonts::bold (10.0f);
    g.setFont (font);
    const juce::String sep = compact ? " ms" : "ms";
    const auto leftText = "-" + juce::String ((int) std::lround (pre)) + sep;
    const auto rightText = "+" + juce::String ((int) std::lround (T - pre)) + sep;
    const float lw = (float) font.getStringWidth (leftText), rw = (float) font.getStringWidth (rightText);
    const float leftEdge = band.getX() + (compact ? 2.0f : 4.0f), rightEdge = band.getRight() - 4.0f;
    const float tickTop = compact ? band.getBottom() - 5.0f : band.getY();

    // Draws one tick and its label, with ms counted from the capture's zero point. Ticks outside
    // the inner area are left out entirely.
    const auto tick = [&] (double ms)
    {
        const float x = x0 + (float) ms * pxPerMs;
        if (x < inner.getX() || x > inner.getRight())
            return;
        const bool zero = ms == 0.0;
        g.setColour (white (zero ? 0.6f : (compact ? 0.3f : 0.1f)));
        g.drawVerticalLine ((int) x, tickTop, band.getBottom());
        const auto text = zero ? juce::String ("0") : (ms > 0 ? "+" : "") + juce::String ((int) ms) + sep;
        const float half = (float) font.getStringWidth (text) / 2.0f;
        // The line is already drawn here, so a tick too close to an end label loses its text but
        // keeps its mark. Zero is exempt and is labelled even when crowded.
        if (! zero && (x - half < leftEdge + lw + 6.0f || rightEdge - rw - 6.0f < x + half))
            return;
        g.setColour (zero ? white (compact ? 0.7f : 1.0f) : white (compact ? 0.6f : 0.8f));
        g.drawText (text,
                    juce::Rectangle<float> (x - 25.0f, band.getY(), 50.0f,
                                            compact ? band.getHeight() - 5.0f : band.getHeight()),
                    compact ? juce::Justification::centredBottom : juce::Justification::centredTop, false);
    };
    tick (0.0);
    // Both loops start one step away from zero, which has been drawn already in its stronger
    // colour.
    for (double ms = -step; ms >= -pre; ms -= step)
        tick (ms);
    for (double ms = step; ms <= T - pre; ms += step)
        tick (ms);
    g.setColour (white (0.6f));
    g.drawText (leftText, juce::Rectangle<float> (leftEdge, band.getY(), lw + 2.0f, band.getHeight()),
                juce::Justification::bottomLeft, false);
    g.drawText (rightText, juce::Rectangle<float> (rightEdge - rw - 2.0f, band.getY(), rw + 2.0f, band.getHeight()),
                juce::Justification::bottomRight, false);
}

// Fills the whole area before adding lines, which matters because the panel beneath leaves the
// view's pixels out. In the cached view this is the lowest of the three layers.
void SampleExtractorComponent::drawViewFrame (juce::Graphics& g, juce::Rectangle<float> a) const
{
    const float x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    g.setGradientFill (juce::ColourGradient (Palette::paneTop, 0.0f, y, Palette::paneBottom, 0.0f, y + h, false));
    g.fillRect (a);
    g.setColour (Palette::shade.withAlpha (0.2f));
    // Faint lines at intervals of 4 px, starting at the top edge, give the background its screen
    // texture.
    for (float yy = y; yy < y + h; yy += 4.0f)
        g.drawHorizontalLine ((int) yy, x, x + w);
    g.setColour (Palette::screenShade);
    g.drawHorizontalLine ((int) y, x, x + w);
    g.drawVerticalLine ((int) x, y, y + h);
    g.setColour (Palette::screenLight);
    g.drawHorizontalLine ((int) (y + h) - 1, x, x + w);
    g.drawVerticalLine ((int) (x + w) - 1, y, y + h);
    g.setColour (cyan.withAlpha (0.28f));
    // The inset is limited to half the size, so a view under 2 px wide or high does not turn the
    // rectangle inside out.
    g.drawRect (a.reduced (juce::jmin (1.0f, w / 2.0f), juce::jmin (1.0f, h / 2.0f)), 1.0f);
    g.setColour (teal.withAlpha (0.14f));
    g.drawRect (innerOf (a), 1.0f);
    g.setColour (cyan.withAlpha (0.35f));
    // The jmax turns the line into one of zero length when the view is narrower than 20 px.
    g.drawHorizontalLine ((int) (y + h / 2.0f), x + 10.0f, juce::jmax (x + 10.0f, x + w - 10.0f));
}

void SampleExtractorComponent::drawEmptyViewText (juce::Graphics& g, juce::Rectangle<float> a) const
{
    const float x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    juce::String text = "[ No Audio Data ]";
    // The prompt to choose a sample comes before the missing-file message, since without a name
    // there is nothing to look up. The default text is left for a sample that is available but
    // holds no audio.
    if (currentSampleName.isEmpty())
        text = "[ Select a sample from the left ]";
    else if (sampleMissing || ! isSampleAvailableFor (currentSampleName))
        text = "[ No Raw Sample Detected ]";
    g.setColour (Palette::textGrey.withAlpha (0.85f));
    g.setFont (ExtractorFonts::plain (15.0f));
    g.drawText (text, juce::Rectangle<float> (x, y + 30.0f, w, juce::jmax (0.0f, h - 30.0f)),
                juce::Justification::centred, true);
}

void SampleExtractorComponent::drawWaveformColumns (juce::Graphics& g, juce::Rectangle<float> a,
                                                    const juce::AudioBuffer<float>& buffer, bool hitView) const
{
    // A buffer without channels counts as empty even if it reports samples, because channel 0 is
    // read further down.
    const int n = buffer.getNumChannels() > 0 ? buffer.getNumSamples() : 0;
    if (n <= 0)
        return;
    float norm = 1.0f;
    if (hitView)
    {
        float peak = 0.0f;
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            peak = juce::jmax (peak, buffer.getMagnitude (c, 0, n));
        // Hits are scaled so that their peak reaches full height: a peak of 0.25 gives a factor of
        // 4. A peak of 0.0001 or less counts as silence and is not magnified.
        if (peak > 1.0e-4f)
            norm = 1.0f / peak;
    }
    const auto inner = innerOf (a);
    const float hh = inner.getHeight() / 2.0f, cy = inner.getY() + hh;
    // Columns are whole pixels; a view narrower than one column draws no waveform.
    const int C = (int) std::trunc (inner.getWidth());
    if (C <= 0 || hh <= 0.0f)
        return;
    const int p = n / C;
    const bool reversed = ! hitView && reverseButton.getToggleState();
    const double gainDb = gainSlider.getValue();
    // Decibels become a linear factor, so -6 dB gives about 0.501, and -100 dB or less is drawn as
    // silence. The hit view takes neither the gain nor the reverse button into account.
    const float gain = hitView ? 1.0f : (gainDb <= -100.0 ? 0.0f : (float) std::pow (10.0, gainDb * 0.05));
    const float* data = buffer.getReadPointer (0);

    // One vertical bar per column, from -peak to +peak: the same picture as a zigzag path
    // through the column peaks, without the cost of stroking thousands of segments.
    {
        juce::Graphics::ScopedSaveState save (g);
        // Bars are slightly larger than their column and height, so the clip stops them from
        // running over the inner frame.
        g.reduceClipRegion (inner.toNearestInt());
        g.setColour (Palette::stemDrums.withAlpha (0.8f));
        for (int j = 0; j < C; ++j)
        {
            // The product needs 64 bits: ten million samples times column 1000 exceeds an int.
            // With n 1000 and C 400, column 3 starts at sample 7. Reversed, column 0 takes the
            // last slice and the picture is mirrored.
            const int i0 = (int) ((juce::int64) n * (reversed ? C - j - 1 : j) / C);
            // With fewer samples than columns p is 0, so one sample is read: for n 100 and C 400,
            // columns 0 to 3 show sample 0. The second limit keeps the last column inside the
            // buffer.
            const int count = juce::jmin (juce::jmax (1, p), n - i0);
            float peak = 0.0f;
            for (int i = 0; i < count; ++i)
                peak = juce::jmax (peak, std::abs (data[i0 + i]));
            // Boosted audio is cut off at the view's half height. With hh 50, gain and norm 1 and
            // a peak of 0.5 the height is 25 px either way.
            const float height = juce::jlimit (0.0f, hh, gain * norm * peak * hh);
            // The extra 0.6 px above and below leaves a thin line where there is silence, and the
            // 1.2 px width closes hairline gaps between neighbouring columns.
            g.fillRect (juce::Rectangle<float> (inner.getX() + (float) j - 0.1f, cy - height - 0.6f, 1.2f,
                                                2.0f * height + 1.2f));
        }
    }
    g.setColour (white (0.2f));
    g.drawHorizontalLine ((int) cy, inner.getX(), inner.getRight());

    if (hitView)
    {
        g.setFont (ExtractorFonts::plain (9.0f));
        for (float r : { 0.75f, 0.5f, 0.25f })
        {
            // Dividing by norm turns the drawn height back into the real level. A hit peaking at
            // 0.5 has norm 2, so the line at 0.5 stands for 0.25 and reads -12 dB. The fallback of
            // -99 avoids the logarithm of values near zero.
            const int db = r / norm > 1.0e-4f ? (int) std::lround (20.0 * std::log10 (r / norm)) : -99;
            const int yr = (int) (cy - r * hh);
            g.setColour (white (0.12f));
            g.drawHorizontalLine (yr, inner.getX(), inner.getRight());
            g.setColour (Palette::textWhite);
            g.drawText (
                juce::String (db) + " dB",
                juce::Rectangle<float> (std::trunc (inner.getRight()) - 44.0f, (float) yr - 10.0f, 40.0f, 10.0f),
                juce::Justification::bottomRight, false);
        }
    }
}

// Samples the envelope once per pixel column, building one line for the whole curve and a separate
// path per stage, so that the stage given by k can be stroked again in cyan. n is the sample count
// that the times in the controls are measured against.
void SampleExtractorComponent::drawEnvelope (juce::Graphics& g, juce::Rectangle<float> a, int n, int k) const
{
    const auto inner = innerOf (a);
    const float hh = inner.getHeight() / 2.0f, cy = inner.getY() + hh;
    const int C = (int) std::trunc (inner.getWidth());
    if (n <= 0 || C <= 0 || hh <= 0.0f)
        return;
    const auto env = envelopeOf (readControls(), n, sampleRate);
    const double s = env.start, e = env.end;
    // Lengths of attack and decay as fractions of the view. Either can be zero, and the divisions
    // below test for that.
    const double fa = env.attackEnd - s, fd = env.decayEnd - env.holdEnd;
    juce::Path line, stages[5];
    int lastStage = 0;
    juce::Point<float> previous;
    // q is the column's position as a fraction of the view, compared with the stage ends in rising
    // order. Columns before the start and after the end stay at level 0 and belong to no
    // highlighted stage.
    for (int j = 0; j < C; ++j)
    {
        const double q = (double) j / C;
        int stage = 0;
        double level = 0.0;
        if (q < s)
        {
            stage = 0;
            level = 0.0;
        }
        else if (q <= env.attackEnd)
        {
            stage = 1;
            level = fa > 0.0 ? (q - s) / fa : 1.0;
        }
        else if (q <= env.holdEnd)
        {
            stage = 2;
            level = 1.0;
        }
        else if (q <= env.decayEnd)
        {
            stage = 3;
            // A straight fall from full level to the sustain level: with sustain 0.4, halfway
            // through gives 1 - 0.6 * 0.5 = 0.7.
            level = fd > 0.0 ? 1.0 - (1.0 - env.sustain) * (q - env.holdEnd) / fd : env.sustain;
        }
        else if (q <= e)
        {
            stage = 4;
            // The release follows a cubic curve, so halfway through just 0.125 of the sustain
            // level is left.
            level = e - env.decayEnd > 0.0 ? env.sustain * std::pow (1.0 - (q - env.decayEnd) / (e - env.decayEnd), 3.0)
                                           : 0.0;
        }
        // The finite test comes first because clamping does not remove a value that is not a
        // number, and such a point would spoil the path.
        level = juce::jlimit (0.0, 1.0, std::isfinite (level) ? level : 0.0);
        const juce::Point<float> pt (inner.getX() + (float) j, cy - (float) level * hh);
        if (j == 0)
            line.startNewSubPath (pt);
        else
            line.lineTo (pt);
        if (stage > 0)
        {
            // A stage starts at the previous column's point, so the highlighted piece joins the
            // curve without a gap. Column 0 has no previous point and starts at its own.
            if (stage != lastStage)
                stages[stage].startNewSubPath (j == 0 ? pt : previous);
            stages[stage].lineTo (pt);
        }
        lastStage = stage;
        previous = pt;
    }
    // The fill is a copy of the line, closed along the centre line from the envelope's end back to
    // its start. Both x values are held within the view.
    auto area = line;
    area.lineTo ((float) juce::jmin (1.0, e) * inner.getWidth() + inner.getX(), cy);
    area.lineTo ((float) juce::jlimit (0.0, 1.0, s) * inner.getWidth() + inner.getX(), cy);
    area.closeSubPath();
    g.setColour (teal.withAlpha (0.35f));
    g.fillPath (area);
    g.strokePath (line, juce::PathStrokeType (2.6f));
    if (k > 0)
    {
        g.setColour (cyan);
        // From stage 3 upwards decay and release light up together, since the sustain level shapes
        // both.
        g.strokePath (stages[k >= 3 ? 3 : k], juce::PathStrokeType (3.4f));
        if (k >= 3)
            g.strokePath (stages[4], juce::PathStrokeType (3.4f));
    }
    const auto points = envelopePoints (env, a);
    // Handles use the same numbers as the stages, with the release counted as 3. Point 0 marks no
    // stage, so it stays teal when nothing is highlighted.
    const int hot = k >= 3 ? 3 : k;
    for (int i = 0; i < 5; ++i)
    {
        g.setColour (i == hot && hot > 0 ? cyan : teal);
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (points[(size_t) i]));
    }
}

// Gathers the values that decide which cached layers can be kept. Anything new that the layered
// drawing reads has to be added here too, or an old picture stays on screen after that value
// changes.
WaveformViewKey SampleExtractorComponent::waveformViewKey (juce::Rectangle<float> area,
                                                           const juce::AudioBuffer<float>& buffer, bool hitView,
                                                           float scale) const
{
    WaveformViewKey key;
    key.area = area;
    key.scale = scale;
    key.numSamples = buffer.getNumSamples();
    key.numChannels = buffer.getNumChannels();
    // The hash reveals edits that change the audio without changing its length or channel count.
    key.audioHash = WaveformViewKey::hashAudio (buffer);
    // The hit view leaves these fields at their defaults, so moving a slider or hovering over it
    // does not redraw that view.
    if (! hitView)
    {
        const auto controls = readControls();
        key.reversed = reverseButton.getToggleState();
        key.gainDb = gainSlider.getValue();
        key.hasEnvelope = true;
        key.start = controls.start;
        key.length = controls.length;
        key.attack = controls.attack;
        key.hold = controls.hold;
        key.decay = controls.decay;
        key.sustain = controls.sustain;
        key.highlight = highlightedStage();
    }
    const auto inner = innerOf (area);
    // The embedded view gets its compact scale directly from paint, on top of the trim overlay, so
    // it stays out of the cached picture.
    key.hasTimeScale = ! embedded && (int) std::trunc (inner.getWidth()) > 0 && inner.getHeight() > 0.0f;
    key.cymbal = isCymbalInstrument();
    key.sampleRate = sampleRate;
    key.capturePreMs = capturePreMs;
    return key;
}

void SampleExtractorComponent::drawWaveformView (juce::Graphics& g, juce::Rectangle<float> area,
                                                 const juce::AudioBuffer<float>& buffer, bool hitView)
{
    if (area.isEmpty())
        return;
    const int n = buffer.getNumChannels() > 0 ? buffer.getNumSamples() : 0;
    // An empty view is cheap to draw, so it bypasses the cache and leaves the stored layers as
    // they were.
    if (n <= 0)
    {
        drawViewFrame (g, area);
        drawEmptyViewText (g, area);
        return;
    }

    // The picture is drawn at the display's pixel density in three layers; an edit draws
    // again only its own layer and those above it, on a copy of the layer below.
    auto& cache = hitView ? hitCache : sampleCache;
    // A display scale below 1 still gets an image at full panel resolution, which is shrunk when
    // it is drawn.
    const float scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto key = waveformViewKey (area, buffer, hitView, scale);
    // The area is rounded to whole pixels before scaling: a width of 300.4 at scale 1.5 gives an
    // image of 450 px. The jmax rules out an image without size.
    const int w = juce::jmax (1, (int) (scale * (float) juce::roundToInt (area.getWidth())));
    const int h = juce::jmax (1, (int) (scale * (float) juce::roundToInt (area.getHeight())));
    // Prepares one layer and hands it to draw. The bottom layer starts cleared; a higher one
    // starts as a copy of the layer below, so the drawing code adds its own marks alone.
    const auto layer = [&] (juce::Image& image, const juce::Image* below, auto&& draw)
    {
        // A new image is cleared just for the bottom layer, since the copy below overwrites all
        // the pixels of the others.
        if (image.getWidth() != w || image.getHeight() != h)
            image = juce::Image (juce::Image::RGB, w, h, below == nullptr);
        else if (below == nullptr)
            image.clear (image.getBounds());
        if (below != nullptr)
        {
            const juce::Image::BitmapData from (*below, juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData to (image, juce::Image::BitmapData::writeOnly);
            // Rows are copied one at a time because an image may pad its lines. Both images have
            // the same format and size, so one row length fits both. The enclosing block releases
            // the pixel access before a Graphics opens on the image.
            for (int y = 0; y < h; ++y)
                std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (w * from.pixelStride));
        }
        juce::Graphics ig (image);
        // Translation comes before scaling, so the drawing methods can go on using panel
        // coordinates: at scale 2, a point 10 px right of the area's left edge lands on image
        // column 20.
        ig.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
        draw (ig);
    };
    // The tests build on each other, so a change in a lower layer also redraws those above it,
    // which hold copies of the old one. A hover change alone redraws just the top layer.
    const bool sameFrame = cache.valid && key.sameFrame (cache.key);
    const bool sameWaveform = sameFrame && key.sameWaveform (cache.key);
    if (! sameFrame)
        layer (cache.frame, nullptr, [&] (juce::Graphics& ig) { drawViewFrame (ig, area); });
    if (! sameWaveform)
        layer (cache.waveform, &cache.frame,
               [&] (juce::Graphics& ig) { drawWaveformColumns (ig, area, buffer, hitView); });
    if (! (sameWaveform && key.sameOverlay (cache.key)))
        layer (cache.picture, &cache.waveform,
               [&] (juce::Graphics& ig)
               {
                   if (key.hasEnvelope)
                       drawEnvelope (ig, area, n, key.highlight);
                   // 22050 samples at 44100 Hz give 500 ms. The fallback rate avoids a division by
                   // zero before a rate is known, and the lower limit of 1 ms keeps a tiny buffer
                   // on the scale.
                   if (key.hasTimeScale)
                       drawTimeScale (ig, area,
                                      juce::jmax (1.0, n / (sampleRate > 0.0 ? sampleRate : 44100.0) * 1000.0), false);
               });
    // The key is stored after the layers are drawn, so cache.key describes what the images hold at
    // that moment.
    cache.key = key;
    cache.valid = true;
    // Images are drawn with the opacity of the current colour, and earlier drawing leaves faint
    // colours set. Without this reset the picture could come out almost invisible.
    g.setOpacity (1.0f);
    g.drawImage (cache.picture, area);
}

// Works from back to front: panels, waveforms, captions, timeline and plates, then the trim
// overlays and level marks. The covered pixels must be gathered before the first panel, because
// the panels leave them out.
void SampleExtractorComponent::paint (juce::Graphics& g)
{
    const auto& l = areas;
    if (! embedded)
    {
        CoveredPixels covered;
        // This condition mirrors the one that draws the sample view further down. In another mode
        // the view is not drawn, so the panel has to fill its pixels.
        if (mode == 0 && ! l.sampleViewArea.isEmpty())
            covered.add (wholePixelsOf (l.sampleViewArea));
        if (! l.hitViewArea.isEmpty())
            covered.add (wholePixelsOf (l.hitViewArea));
        const auto controlsPlate = l.controlsPanel.toFloat();
        // Without a pad grid just the controls plate is drawn, so it stands in for the other two.
        // Excluding the same pixels again changes nothing.
        for (auto plate : { l.padGridPlaced ? l.padGridArea : controlsPlate,
                            l.padGridPlaced ? l.versionCardAreaInt.toFloat() : controlsPlate, controlsPlate })
            for (auto band : plateBands (plateOf (plate)))
                covered.add (band);
        if (! l.libraryArea.isEmpty())
        {
            drawPanel (g, l.libraryArea, covered);
            const auto title = libraryTitleLabel.getBounds().toFloat();
            if (! title.isEmpty() && libraryIcon != nullptr)
            {
                libraryIcon->drawWithin (g, { title.getX() - 22.0f, title.getY() + 6.0f, 14.0f, 14.0f },
                                         juce::RectanglePlacement::centred, 1.0f);
                g.setColour (white (0.15f));
                g.drawHorizontalLine ((int) title.getBottom(), l.libraryArea.getX(), l.libraryArea.getRight());
            }
        }
        drawPanel (g, l.browserArea, covered);
        drawPanel (g, l.inspectorArea, covered);
        if (l.versionCardArea.getWidth() > 0.0f && l.padGridPlaced)
        {
            // F is the card width plus equal margins on both sides. With L 100 and cards at 110,
            // 200 wide, the margin is 10 and F is 220, so the second panel starts at 328 after the
            // 8 px gap.
            const float L = l.workArea.getX(), F = 2.0f * (l.versionCardArea.getX() - L) + l.versionCardArea.getWidth();
            drawPanel (g, { L, l.workArea.getY(), F, l.workArea.getHeight() }, covered);
            drawPanel (g,
                       { L + F + 8.0f, l.workArea.getY(), juce::jmax (0.0f, l.workArea.getRight() - (L + F + 8.0f)),
                         l.workArea.getHeight() },
                       covered);
        }
        else
            drawPanel (g, l.workArea, covered);
    }

    // Embedded, the view shows displayAudio whatever the mode is; otherwise it shows sampleAudio,
    // and just in mode 0.
    if (embedded)
        drawWaveformView (g, l.sampleViewArea, displayAudio, false);
    else if (mode == 0)
        drawWaveformView (g, l.sampleViewArea, sampleAudio, false);

    if (! embedded)
    {
        drawWaveformView (g, l.hitViewArea, hitAudio, true);
        const auto name = currentSampleName.isEmpty() ? juce::String ("DRUM") : currentSampleName.toUpperCase();
        if (! l.browserHeaderArea.isEmpty())
            drawCaptionWithNameBox (g, l.browserHeaderArea, "FULL TRACK TIMELINE OF", name, "SAMPLES");
        if (! l.inspectorHeaderArea.isEmpty())
            drawCaptionWithNameBox (g, l.inspectorHeaderArea, "ISOLATED", name, "HIT INSPECTOR");
        g.setColour (white (0.15f));
        for (auto [r, off] : { std::pair<juce::Rectangle<float>, float>{ l.browserHeaderArea, 4.0f },
                               { l.inspectorHeaderArea, 4.0f },
                               { l.browserToolbarArea, 2.5f } })
            if (! r.isEmpty())
                g.drawHorizontalLine ((int) (r.getBottom() + off), r.getX(), r.getRight());
        if (! l.timelineArea.isEmpty())
        {
            // The callback draws the timeline if one is set. Without it a plain strip at the top,
            // at most 28 px high, takes its place.
            if (onPaintTimeline)
                onPaintTimeline (g, l.timelineArea);
            else
            {
                g.setColour (Palette::rulerBody);
                g.fillRect (l.timelineArea.withHeight (juce::jmin (28.0f, l.timelineArea.getHeight())));
            }
            const auto z = timelineZones (l.timelineArea);
            // The threshold line goes on after the timeline so that it is not painted over. A lane
            // of 5 px or less has too little room to read it.
            if (z.laneHeight > 5)
            {
                g.setColour (cyan.withAlpha (0.5f));
                g.drawHorizontalLine ((int) thresholdLineY (z, currentThreshold()), (float) z.lane.getX(),
                                      (float) z.lane.getRight());
            }
        }
        if (l.padGridPlaced)
        {
            const float L = l.workArea.getX(), vx = l.versionCardArea.getX();
            // R is the right edge of the first work panel, computed from the same margins as F
            // above. With L 100 and cards at 110, 200 wide, both give 320; a change to one has to
            // be made to the other.
            const float R = vx + l.versionCardArea.getWidth() + (vx - L), c = l.versionCardArea.getY() - 5.0f;
            g.setFont (ExtractorFonts::bold (13.0f));
            g.setColour (white (0.85f));
            g.drawText ("DETECTED VERSIONS", juce::Rectangle<float> (L, c, R - L, 25.0f), juce::Justification::centred,
                        false);
            g.setColour (white (0.15f));
            g.drawHorizontalLine ((int) c, L, R);
            g.drawHorizontalLine ((int) (c + 25.0f), L, R);
            const auto title = inspectTitleLabel.getBounds().toFloat();
            g.setColour (white (0.85f));
            g.drawText ("AUDITION SAMPLE", juce::Rectangle<float> (L, title.getY(), R - L, title.getHeight()),
                        juce::Justification::centred, false);
            g.setColour (white (0.15f));
            g.drawHorizontalLine ((int) title.getBottom(), L, R);
            g.drawHorizontalLine ((int) title.getBottom(), R + 8.0f, l.workArea.getRight());
            // Plates have a cache slot each, matched by index, so their paths survive from one
            // paint to the next.
            drawControlPlate (g, l.padGridArea, plateCaches[0]);
            drawControlPlate (g, l.versionCardAreaInt.toFloat(), plateCaches[1]);
        }
        drawControlPlate (g, l.controlsPanel.toFloat(), plateCaches[2]);
    }

    // The sliders hold percentages and the overlay takes fractions, hence the division. The hit
    // fractions below are passed on as they are.
    if (hasSize (l.sampleViewArea))
        drawTrimOverlay (g, l.sampleViewArea, startSlider.getValue() / 100.0, endSlider.getValue() / 100.0);
    if (! embedded && hasSize (l.hitViewArea))
        drawTrimOverlay (g, l.hitViewArea, hitStartFraction, hitEndFraction);
    if (hasSize (l.sampleViewArea))
    {
        drawLevelMark (g, 1.0f, "0 dB");
        // 0.501 and 0.251 are the linear amplitudes of -6 and -12 dB. The marks come after the
        // overlay, so the trim shade does not darken them.
        drawLevelMark (g, 0.501f, "-6 dB");
        drawLevelMark (g, 0.251f, "-12 dB");
    }
    if (embedded && hasSize (l.sampleViewArea) && displayAudio.getNumSamples() > 0)
        drawTimeScale (g, l.sampleViewArea,
                       displayAudio.getNumSamples() / (sampleRate > 0.0 ? sampleRate : 44100.0) * 1000.0, true);
}

//==============================================================================
void SampleExtractorComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto& l = areas;
    const auto pos = e.position;
    if (hasSize (l.sampleViewArea))
    {
        if (isNearMarker (l.sampleViewArea, startSlider.getValue() / 100.0, pos))
        {
            // The snapshot is taken before the first change and once per press, so one undo brings
            // back the state before the whole drag.
            pushUndoSnapshot();
            draggingStart = true;
            return;
        }
        if (isNearMarker (l.sampleViewArea, endSlider.getValue() / 100.0, pos))
        {
            pushUndoSnapshot();
            draggingEnd = true;
            return;
        }
    }
    if (! embedded)
    {
        if (hasSize (l.hitViewArea))
        {
            if (isNearMarker (l.hitViewArea, hitStartFraction, pos))
            {
                pushUndoSnapshot();
                draggingHitStart = true;
                return;
            }
            if (isNearMarker (l.hitViewArea, hitEndFraction, pos))
            {
                pushUndoSnapshot();
                draggingHitEnd = true;
                return;
            }
        }
        // There is no return here: the press plays the hit and still goes on to record
        // pressPosition, which lets the same gesture turn into dragging the file out.
        if (l.hitViewArea.contains (pos))
            playInspectedHit();
        if (l.timelineArea.contains (pos))
        {
            const auto z = timelineZones (l.timelineArea);
            const auto ip = pos.toInt();
            if (e.mods.isLeftButtonDown() && z.navigation.contains (ip))
            {
                // Press position and zone are stored, so the drag keeps its reference even when
                // the pointer leaves the ruler. The callback's first argument is the phase: 0
                // press, 1 drag, 2 release.
                rulerDragging = true;
                rulerPressX = pos.x;
                rulerZone = z.navigation;
                if (onTimelineRulerDrag)
                    onTimelineRulerDrag (0, 0.0f, e, rulerZone);
                return;
            }
            thresholdDragging = false;
            // The threshold line is tested before the lane, because it lies across the lane and
            // would otherwise be out of reach.
            if (e.mods.isLeftButtonDown() && isOnThresholdLine (z, currentThreshold(), ip))
            {
                thresholdDragging = true;
                return;
            }
            if (ip.y >= z.laneTop && ip.y <= z.bottom)
            {
                // Other buttons are reported to the callback too, but just the left one starts a
                // drag tied to this zone.
                if (e.mods.isLeftButtonDown())
                {
                    timelineDragging = true;
                    timelineZone = z.lane;
                }
                if (onTimelineMouse)
                    onTimelineMouse (e, z.lane, 0);
                return;
            }
        }
    }

    envelopeHandle = -1;
    // mouseDrag uses the place of the press, not the current one, to decide whether a file is
    // being dragged out.
    pressPosition = pos;
    envelopeDragging = false;
    const auto& source = shownSource();
    const int handle =
        pickEnvelopeHandle (envelopeOf (readControls(), source.getNumSamples(), sampleRate), l.sampleViewArea, pos);
    // Handles count from 1; results of 0 or below leave envelopeHandle at -1, which means that
    // nothing is held.
    if (handle > 0)
    {
        pushUndoSnapshot();
        envelopeHandle = handle;
        envelopeDragging = true;
    }
}

// Follows the flags set by mouseDown in a fixed order, and the first match ends the method.
// Dragging a file out comes last, when no marker, handle or timeline gesture has claimed the
// movement.
void SampleExtractorComponent::mouseDrag (const juce::MouseEvent& e)
{
    const auto& l = areas;
    const auto pos = e.position;
    if (rulerDragging)
    {
        // The offset is measured from the press, not from the last event: pressed at 200 and now
        // at 230 gives 30.
        if (onTimelineRulerDrag)
            onTimelineRulerDrag (1, pos.x - rulerPressX, e, rulerZone);
        return;
    }
    // The zone stored at the press is passed on, so the drag continues outside the lane too.
    if (timelineDragging && ! timelineZone.isEmpty())
    {
        if (onTimelineMouse)
            onTimelineMouse (e, timelineZone, 1);
        return;
    }
    if (! embedded)
    {
        const auto z = timelineZones (l.timelineArea);
        if (thresholdDragging)
        {
            const float t = thresholdFromY (z, pos.y, currentThreshold());
            setCurrentThreshold (t);
            const int index = ExtractorNames::thresholdIndexForId (instrumentCombo.getSelectedId());
            // A negative index means that the chosen instrument has no slot in the table. The
            // threshold still takes effect, but nothing is stored for the channel.
            if (index >= 0)
                channelThresholds[(size_t) index] = t;
            if (onThresholdChanged)
                onThresholdChanged (t);
            updateHitBrowserLabels();
            repaint();
            return;
        }
        // Passes on drags over the lane that did not set timelineDragging, such as those begun
        // with another button.
        if (l.timelineArea.contains (pos) && pos.y >= (float) z.laneTop && pos.y <= (float) z.bottom)
        {
            if (onTimelineMouse)
                onTimelineMouse (e, z.lane, 1);
            return;
        }
    }
    if (draggingStart || draggingEnd)
    {
        // The slider takes a percentage, so 0.25 of the view becomes 25. Synchronous notification
        // runs its listeners before this call returns.
        const double f = fractionAt (l.sampleViewArea, pos.x) * 100.0;
        (draggingStart ? startSlider : endSlider).setValue (f, juce::sendNotificationSync);
        return;
    }
    if (draggingHitStart || draggingHitEnd)
    {
        // The flag tells which of the two edges moves; both fractions are handed over so that one
        // can be placed in relation to the other.
        dragHitHandle (hitStartFraction, hitEndFraction, draggingHitStart, fractionAt (l.hitViewArea, pos.x));
        repaint();
        return;
    }
    if (envelopeHandle > 0)
    {
        // The drag works on a copy of the controls, which goes back to the sliders just when the
        // call reports a change.
        auto c = readControls();
        if (dragEnvelopeHandle (c, envelopeHandle, l.sampleViewArea, pos, shownSource().getNumSamples(), sampleRate))
        {
            {
                // The flag is up while ranges and values change and returns to its old state at
                // the closing brace, before the ranges are updated and the settings committed.
                const juce::ScopedValueSetter<bool> updating (padStore().isUpdatingControls, true);
                // A slider clamps values to its range, so the ranges are widened to at least 10000
                // before loading. Otherwise a long drag would stop at the old maximum.
                for (auto* s : { &attackSlider, &holdSlider, &decaySlider, &releaseSlider })
                    s->setRange (s->getMinimum(), juce::jmax (s->getMaximum(), 10000.0), 0.1);
                loadControls (c);
            }
            updateEnvelopeRanges();
            commitPadSettings (-1);
            repaint();
        }
        return;
    }
    if (! thresholdDragging && ! externalDragStarted
        && (l.hitViewArea.contains (pressPosition) || l.sampleViewArea.contains (pressPosition)))
    {
        // Set before the path is known, so a press that yields no file is not tried again on each
        // later movement. mouseUp clears it.
        externalDragStarted = true;
        const bool fromHit = l.hitViewArea.contains (pressPosition);
        // The hit view goes first if the press lies in both areas. A callback that is not set
        // counts as an empty path, and then no drag starts.
        const auto path = fromHit ? (getHitExportFile ? getHitExportFile() : juce::String())
                                  : (getSampleDragFile ? getSampleDragFile() : juce::String());
        if (path.isNotEmpty() && isShowing() && externalDrag != nullptr)
            externalDrag->dragFiles ({ path }, this, nullptr);
    }
}

// Ends whichever gesture is active. A ruler drag returns early, since it changes nothing that the
// rest of this method commits or redraws.
void SampleExtractorComponent::mouseUp (const juce::MouseEvent& e)
{
    const auto& l = areas;
    if (rulerDragging)
    {
        rulerDragging = false;
        if (onTimelineRulerDrag)
            onTimelineRulerDrag (2, e.position.x - rulerPressX, e, rulerZone);
        return;
    }
    if (timelineDragging)
    {
        timelineDragging = false;
        // The release goes to the zone of the press, even when the pointer has left it. The zone
        // is cleared afterwards, and control goes on to the shared reset.
        if (! timelineZone.isEmpty() && onTimelineMouse)
            onTimelineMouse (e, timelineZone, 2);
        timelineZone = {};
    }
    else if (! embedded && l.timelineArea.contains (e.position))
    {
        const auto z = timelineZones (l.timelineArea);
        if (e.position.y >= (float) z.laneTop && e.position.y <= (float) z.bottom && onTimelineMouse)
            onTimelineMouse (e, z.lane, 2);
    }

    // What was held is noted before the flags are cleared, because the reset comes first and the
    // follow-up work still depends on it.
    const bool hitHandle = draggingHitStart || draggingHitEnd;
    const bool sampleHandle = draggingStart || draggingEnd || envelopeHandle > 0;
    draggingStart = draggingEnd = draggingHitStart = draggingHitEnd = false;
    externalDragStarted = thresholdDragging = envelopeDragging = false;
    envelopeHandle = -1;
    if (hitHandle)
    {
        if (onEdited)
            onEdited();
        playInspectedHit();
    }
    else if (sampleHandle)
    {
        // The settings are committed once the drag is over and before the preview is started, so
        // that the preview follows the commit.
        commitPadSettings (-1);
        previewCurrentSample (true);
    }
    repaint();
}

void SampleExtractorComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The area goes to the callback in whole pixels. Wheel events elsewhere have no effect in this
    // panel.
    if (! embedded && areas.timelineArea.contains (e.position) && onTimelineWheel)
        onTimelineWheel (e, wheel, areas.timelineArea.toNearestInt());
}

// Tests the targets in nearly the same order as mouseDown, so the cursor announces what a press
// would take hold of. Changing the order in one place calls for the same change in the other.
void SampleExtractorComponent::mouseMove (const juce::MouseEvent& e)
{
    const auto& l = areas;
    const auto pos = e.position;
    if (! embedded && l.timelineArea.contains (pos))
    {
        const auto z = timelineZones (l.timelineArea);
        if (z.navigation.contains (pos.toInt()))
        {
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
            return;
        }
        if (isOnThresholdLine (z, currentThreshold(), pos.toInt()))
        {
            setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
            return;
        }
    }
    if (hasSize (l.sampleViewArea))
    {
        if (isNearMarker (l.sampleViewArea, startSlider.getValue() / 100.0, pos)
            || isNearMarker (l.sampleViewArea, endSlider.getValue() / 100.0, pos))
        {
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
            return;
        }
        // Handles get the plain cursor explicitly. Without this branch they would show the hand,
        // which stands for dragging out the audio file.
        if (pickEnvelopeHandle (envelopeOf (readControls(), shownSource().getNumSamples(), sampleRate),
                                l.sampleViewArea, pos)
            > 0)
        {
            setMouseCursor (juce::MouseCursor::NormalCursor);
            return;
        }
    }
    if (! embedded
        && (isNearMarker (l.hitViewArea, hitStartFraction, pos) || isNearMarker (l.hitViewArea, hitEndFraction, pos)))
    {
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
        return;
    }
    // The hand marks the two views, where a drag that starts away from markers and handles takes
    // the file out of the panel.
    setMouseCursor (l.sampleViewArea.contains (pos) || l.hitViewArea.contains (pos)
                        ? juce::MouseCursor::DraggingHandCursor
                        : juce::MouseCursor::NormalCursor);
}
