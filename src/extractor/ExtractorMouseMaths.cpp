/*
 * Converts between mouse positions and the values they edit: the detection threshold in the
 * timeline, the envelope handles over the sample, and the start and end markers of a hit. Drawing
 * positions and hit tests share the same helpers, so a handle is grabbed where its computed point
 * lies. An envelope drag recomputes the envelope from the parameters, limits the mouse position to
 * the room between the neighbouring phases and writes new times back. All state is passed in by
 * the caller.
 */
#include "extractor/ExtractorMouseMaths.h"
#include <cmath>

namespace ExtractorMouseMaths
{
namespace
{
    int nearest (float v)
    {
        return (int) std::nearbyint (v);
    }
    bool finite (juce::Point<float> p)
    {
        return std::isfinite (p.x) && std::isfinite (p.y);
    }
}

TimelineZones timelineZones (juce::Rectangle<float> a)
{
    TimelineZones z;
    const int H = juce::jmax (0, nearest (a.getHeight())), top = nearest (a.getY());
    // Each zone takes its share of what the one above left over. A height of 200 gives a 28 px
    // header, a 77 px navigation strip and a 95 px lane.
    const int header = juce::jmin (H, 28), rest = H - header;
    const int strip = juce::jmin (rest, (int) (rest * 0.45));
    const int navTop = top + header;
    z.laneTop = navTop + strip;
    z.laneHeight = rest - strip;
    z.bottom = top + H;
    const int X = nearest (a.getX()), W = juce::jmax (0, nearest (a.getWidth()));
    z.navigation = { X, navTop, W, strip };
    z.lane = { X, z.laneTop, W, z.laneHeight };
    return z;
}

float thresholdLineY (const TimelineZones& z, float threshold) noexcept
{
    // Threshold 0 is the lane's bottom and 1 lies 5 px below its top. A 95 px lane puts 0.5 at 45
    // px above the bottom.
    return (float) z.bottom - (float) juce::jmax (0, z.laneHeight - 5) * threshold;
}

bool isOnThresholdLine (const TimelineZones& z, float threshold, juce::Point<int> mouse) noexcept
{
    return z.lane.contains (mouse) && std::abs ((float) mouse.y - thresholdLineY (z, threshold)) < 15.0f;
}

float thresholdFromY (const TimelineZones& z, float mouseY, float current) noexcept
{
    const int span = z.laneHeight - 5;
    // A lane of 5 px or less has no scale to divide by, so the current threshold is kept.
    if (span <= 0 || ! std::isfinite (mouseY))
        return current;
    const float y = juce::jlimit ((float) (z.laneTop + 5), (float) z.bottom, mouseY);
    return juce::jlimit (0.01f, 0.99f, ((float) z.bottom - y) / (float) span);
}

Envelope envelopeOf (const SampleEditParams& c, int numSamples, double sampleRate) noexcept
{
    Envelope e;
    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    e.lengthMs = juce::jmax (1.0, numSamples / rate * 1000.0);
    const double T = e.lengthMs;
    // Positions are fractions of the whole sample: start and length arrive as percentages, with
    // length used as the end position, while the phase times are milliseconds divided by T. For
    // 1000 ms, start 0, attack 10, hold 20 and decay 100 the phases end at 0.01, 0.03 and 0.13.
    e.start = c.start / 100.0;
    e.end = c.length / 100.0;
    e.minimum = 5.0 / T;
    e.attackEnd = e.start + juce::jmax (c.attack / T, e.minimum);
    e.holdEnd = e.attackEnd + c.hold / T;
    e.decayEnd = e.holdEnd + c.decay / T;
    if (e.decayEnd > e.end - e.minimum)
    {
        // Phases that do not fit are cut from the right: decay is pulled to 5 ms before the end,
        // then hold and attack are limited to stay in order.
        e.decayEnd = e.end - e.minimum;
        e.holdEnd = juce::jmin (e.end - e.minimum, e.holdEnd);
        e.attackEnd = juce::jmin (e.holdEnd, e.attackEnd);
    }
    e.sustain = c.sustain / 100.0;
    return e;
}

juce::Rectangle<float> innerOf (juce::Rectangle<float> a) noexcept
{
    return { a.getX() + 2.0f, a.getY() + 2.0f, juce::jmax (0.0f, a.getWidth() - 4.0f),
             juce::jmax (0.0f, a.getHeight() - 4.0f) };
}

std::array<juce::Point<float>, 5> envelopePoints (const Envelope& e, juce::Rectangle<float> area) noexcept
{
    const auto inner = innerOf (area);
    const float hh = inner.getHeight() / 2.0f, cy = inner.getY() + hh;
    const double fractions[5] = { e.start, e.attackEnd, e.holdEnd, e.decayEnd, e.end };
    // Level 0 is the centre line and 1 the top, so the curve uses the upper half of the area.
    const double levels[5] = { 0.0, 1.0, 1.0, e.sustain, 0.0 };
    std::array<juce::Point<float>, 5> points;
    for (size_t i = 0; i < 5; ++i)
    {
        const double f = std::isfinite (fractions[i]) ? juce::jlimit (0.0, 1.0, fractions[i]) : 0.0;
        const double level = std::isfinite (levels[i]) ? levels[i] : 0.0;
        points[i] = { inner.getX() + inner.getWidth() * (float) f, cy - (float) level * hh };
    }
    return points;
}

int pickEnvelopeHandle (const Envelope& e, juce::Rectangle<float> area, juce::Point<float> mouse) noexcept
{
    const auto inner = innerOf (area);
    if (inner.getWidth() <= 0.0f || inner.getHeight() <= 0.0f || ! finite (mouse))
        return -1;
    const auto points = envelopePoints (e, area);
    // Goes from right to left, so the later handle wins where points coincide. With a hold of 0,
    // handles 1 and 2 share a place and picking 2 lets the hold be drawn out again.
    for (int handle : { 3, 2, 1 })
        if (points[(size_t) handle].getDistanceFrom (mouse) < 13.0f)
            return handle;
    return -1;
}

bool dragEnvelopeHandle (SampleEditParams& c, int handle, juce::Rectangle<float> area, juce::Point<float> mouse,
                         int numSamples, double sampleRate) noexcept
{
    const auto inner = innerOf (area);
    if (handle < 1 || handle > 3 || inner.getWidth() <= 0.0f || inner.getHeight() <= 0.0f || ! finite (mouse))
        return false;

    const auto e = envelopeOf (c, numSamples, sampleRate);
    const double T = e.lengthMs, s = e.start, en = e.end, m = e.minimum;
    const double hh = inner.getHeight() / 2.0, cy = inner.getY() + hh;
    const double fx = juce::jlimit (0.0, 1.0, (double) (mouse.x - inner.getX()) / inner.getWidth());
    const double level = juce::jlimit (0.0, 1.0, (cy - mouse.y) / hh);
    const double d = juce::jmax (c.decay / T, 2.0 / T);
    const double H = c.hold / T;
    const double upper = en - m;

    // Edits a copy, so a rejected result leaves the caller's parameters unchanged.
    SampleEditParams out = c;
    if (handle == 1)
    {
        // The attack can end no later than where hold, decay and the last 5 ms still fit. With
        // 1000 ms, the full range, hold 20 and decay 100, top is 0.875; a mouse at 0.3 gives an
        // attack of 300 and a release of 580.
        const double top = upper - d - H;
        // A trim too short for hold and decay leaves no room to the right of the start:
        // the attack then stays at 0 instead of going negative.
        const double A =
            juce::jmax (0.0, juce::jlimit (juce::jmin (top, s + m), juce::jmax (top, juce::jmin (top, s + m)), fx) - s);
        out.attack = T * A;
        out.release = juce::jmax (5.0, (en - (s + A + H + d)) * T);
    }
    else if (handle == 2)
    {
        // Hold is counted from the attack's end, with the same 5 ms minimum envelopeOf uses, so
        // the handle matches its computed point.
        const double aE = s + juce::jmax (c.attack / T, m);
        const double lo = juce::jmin (upper - d, aE);
        const double G = juce::jmax (0.0, juce::jlimit (lo, juce::jmax (lo, upper - d), fx) - aE);
        out.hold = T * G;
        out.release = juce::jmax (5.0, (en - (aE + G + d)) * T);
    }
    else
    {
        const double aE = s + juce::jmax (c.attack / T, m);
        // The decay ends at least 2 ms after the hold, unless the limit before the end comes
        // sooner. This handle is also the one whose height matters: it sets the sustain level.
        double D = juce::jmin (upper, aE + H + 2.0 / T);
        if (fx >= D)
            D = juce::jmin (upper, fx);
        out.decay = juce::jmax (2.0, (D - (aE + H)) * T);
        out.release = juce::jmax (5.0, (en - D) * T);
        out.sustain = level * 100.0;
    }

    for (double v : { out.attack, out.hold, out.decay, out.release, out.sustain })
        if (! std::isfinite (v))
            return false;
    out.attack = juce::jmax (0.0, out.attack);
    c = out;
    return true;
}

int markerX (juce::Rectangle<float> a, double fraction) noexcept
{
    const double f = std::isfinite (fraction) ? fraction : 0.0;
    // The offset is truncated before the left edge is added. With x = 10.75, width 101 and
    // fraction 0.5 the result is 60, where a single truncation would give 61.
    return (int) std::trunc (std::trunc (a.getWidth() * f) + a.getX());
}

bool isNearMarker (juce::Rectangle<float> a, double fraction, juce::Point<float> mouse) noexcept
{
    return a.getWidth() > 0.0f && a.getHeight() > 0.0f && std::abs (mouse.x - (float) markerX (a, fraction)) <= 6.0f
        && mouse.y >= a.getY() && mouse.y <= a.getBottom();
}

double fractionAt (juce::Rectangle<float> a, float mouseX) noexcept
{
    if (! (a.getWidth() > 0.0f) || ! std::isfinite (mouseX))
        return 0.0;
    return juce::jlimit (0.0, 1.0, (double) (mouseX - a.getX()) / a.getWidth());
}

void dragHitHandle (double& start, double& end, bool isStart, double f) noexcept
{
    if (! std::isfinite (f))
        return;
    // Keeps the two markers 0.01 apart: with the end at 0.5 the start stops at 0.49. The outer
    // limit is applied last, so the moved marker stays within 0 to 1 even when that costs the gap.
    if (isStart)
        start = juce::jmax (0.0, juce::jmin (f, end - 0.01));
    else
        end = juce::jmin (1.0, juce::jmax (start + 0.01, f));
}
}
