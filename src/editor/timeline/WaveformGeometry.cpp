/*
 * Turns times, band frames, envelopes and beats into the pixel columns, regions and marks that the
 * waveform views draw. The functions share no state and take all they need as arguments. For the
 * source waveform, bandColumns yields one column per pixel and smoothColumns then evens out the
 * heights in place. For the gate display, envelopeNormaliser supplies the divisor that gateRegions
 * applies before comparing with the threshold.
 */
#include "WaveformGeometry.h"
#include <cmath>

namespace WaveformGeometry
{
// The span must not be 0, and x is not clamped to the strip: with start 10, span 5, stripX 100 and
// width 500, t = 12 gives 300 and t = 9 gives 0.
double timeToX (double t, double start, double span, int stripX, int stripWidth)
{
    return stripX + (t - start) / span * stripWidth;
}

double xToTime (double x, double start, double span, int stripX, int stripWidth)
{
    return (x - stripX) / juce::jmax (1, stripWidth) * span + start;
}

juce::Colour bandColour (float low, float mid, float high)
{
    // The 0.0001 keeps silence from dividing 0 by 0, so an all-zero frame comes out black.
    // Dividing by the sum makes the colour follow the mix and not the loudness: low alone at 1.0
    // gives about (0, 99, 254).
    const double s = (double) low + mid + high + 0.0001;
    const auto channel = [] (double v) { return (juce::uint8) juce::jlimit (0, 255, (int) v); };
    return juce::Colour (channel (255.0 * (mid + high) / s), channel ((100.0 * low + 120.0 * mid + 255.0 * high) / s),
                         channel (255.0 * (low + high) / s));
}

std::vector<BandColumn> bandColumns (const std::vector<WaveformBandFrame>& frames, double sampleRate, int frameSize,
                                     double start, double span, int width, int height)
{
    std::vector<BandColumn> columns;
    if (frames.empty() || width <= 0 || ! (sampleRate > 0.0) || frameSize < 1 || ! (span > 0.0))
        return columns;

    const int last = (int) frames.size() - 1;
    const double d = frameSize / sampleRate;
    const float scale = 0.82f * (float) height / 2.0f;
    columns.resize ((size_t) width);
    for (int c = 0; c < width; ++c)
    {
        const double t0 = start + span * c / width;
        const double t1 = start + span * (c + 1) / width;
        // Floor and ceil widen the column to whole frames, both ends included: t0 / d = 10.2 and
        // t1 / d = 12.5 read frames 10 to 13. A column narrower than a frame still reads one, and
        // columns outside the data repeat the edge frame.
        const int a = juce::jlimit (0, last, (int) std::floor (t0 / d));
        const int b = juce::jlimit (0, last, juce::jmax (a, (int) std::ceil (t1 / d)));

        WaveformBandFrame m;
        for (int k = a; k <= b; ++k)
        {
            const auto& f = frames[(size_t) k];
            m.low = juce::jmax (m.low, f.low);
            m.mid = juce::jmax (m.mid, f.mid);
            m.high = juce::jmax (m.high, f.high);
            m.full = juce::jmax (m.full, f.full);
        }
        auto& col = columns[(size_t) c];
        col.low = juce::jmax (0.5f, m.low * scale);
        col.mid = juce::jmax (0.5f, m.mid * scale);
        col.high = juce::jmax (0.5f, m.high * scale);
        col.full = juce::jmax (0.5f, m.full * scale);
        col.colour = bandColour (m.low, m.mid, m.high);
    }
    return columns;
}

void smoothColumns (std::vector<BandColumn>& columns)
{
    const size_t n = columns.size();
    if (n < 3)
        return;
    // The taps read a copy, because columns[i - 1] is already smoothed when column i is computed.
    // The weights add up to 1, so flat stretches keep their height; lows of 10, 20, 10 with side
    // 0.22 give 15.6 in the middle.
    const auto original = columns;
    const auto tap = [&] (size_t i, float BandColumn::*field, float side)
    {
        const float l = original[i == 0 ? 0 : i - 1].*field;
        const float c = original[i].*field;
        const float r = original[i + 1 == n ? i : i + 1].*field;
        return side * l + (1.0f - 2.0f * side) * c + side * r;
    };
    for (size_t i = 0; i < n; ++i)
    {
        columns[i].low = tap (i, &BandColumn::low, 0.22f);
        columns[i].mid = tap (i, &BandColumn::mid, 0.2f);
        columns[i].high = tap (i, &BandColumn::high, 0.18f);
        columns[i].full = tap (i, &BandColumn::full, 0.2f);
    }
}

double envelopeNormaliser (const std::vector<double>& envelope)
{
    double largest = 0.0001;
    for (auto v : envelope)
        largest = juce::jmax (largest, v);
    return largest < 0.15 ? 1.0 : largest;
}

GateRegions gateRegions (const std::vector<double>& envelope, double normaliser, double threshold, double frameSeconds,
                         double from, double to, double attackMs, double releaseMs)
{
    GateRegions result;
    const int count = (int) envelope.size();
    if (count == 0 || ! (frameSeconds > 0.0) || ! (normaliser > 0.0))
        return result;

    const int first = juce::jlimit (0, count - 1, (int) std::floor (from / frameSeconds));
    const int last = juce::jlimit (0, count - 1, (int) std::ceil (to / frameSeconds));
    int runStart = -1;
    for (int k = first; k <= last; ++k)
    {
        const bool open = envelope[(size_t) k] / normaliser >= threshold;
        if (open && runStart < 0)
            runStart = k;
        else if (! open && runStart >= 0)
        {
            result.raw.push_back ({ runStart * frameSeconds, k * frameSeconds });
            runStart = -1;
        }
    }
    if (runStart >= 0)
        result.raw.push_back ({ runStart * frameSeconds, last * frameSeconds });

    for (const auto& r : result.raw)
    {
        // Raw regions are in time order, so comparing with the last held one is enough. With 10 ms
        // attack and 50 ms release, 1.00..1.10 and 1.15..1.20 become 0.99..1.15 and 1.14..1.25,
        // which merge into 0.99..1.25.
        const double s = r.start - attackMs / 1000.0;
        const TimeRegion held{ s, juce::jmax (r.end + releaseMs / 1000.0, s) };
        if (! result.held.empty() && held.start <= result.held.back().end)
            result.held.back().end = juce::jmax (result.held.back().end, held.end);
        else
            result.held.push_back (held);
    }
    return result;
}

std::vector<BeatMark> resultsBeatMarks (const std::vector<double>& beats, double tempo, double start, double end,
                                        int stripX, int stripWidth)
{
    std::vector<BeatMark> marks;
    const double span = end - start;
    if (! (span > 0.0) || stripWidth <= 0)
        return marks;

    // Every fourth beat from index 0 opens a bar. Those before 0 s are counted over the whole
    // list, so bar numbers do not depend on the view, and bars before 0 s get 0, -1 and so on.
    int barsBeforeZero = 0;
    for (size_t i = 0; i < beats.size(); i += 4)
        if (beats[i] < 0.0)
            ++barsBeforeZero;

    const double lastInterval = 60.0 / (tempo > 0.0 ? tempo : 120.0);
    for (size_t i = 0; i < beats.size(); ++i)
    {
        const double t = beats[i];
        if (t < start || t > end)
            continue;
        const double next = i + 1 < beats.size() ? beats[i + 1] : t + lastInterval;
        // The pixels from this beat to the next decide what fits: at 120 BPM and 50 px per second
        // b is 25, so beats and bars show without the suffix; at b = 10 only bars remain.
        const double b = (next - t) * stripWidth / span;
        const int v = (int) (i % 4);

        BeatMark m;
        m.time = t;
        m.x = (float) timeToX (t, start, span, stripX, stripWidth);
        m.beatInBar = v + 1;
        m.barNumber = (int) (i / 4) - barsBeforeZero + 1;
        if (v != 0 && b >= 15.0)
            marks.push_back (m);
        else if (v == 0 && 4.0 * b >= 20.0)
        {
            m.isBar = true;
            m.suffix = b >= 35.0;
            marks.push_back (m);
        }
    }
    return marks;
}

TrimHandle pickTrimHandle (double x, double startHandleX, double endHandleX, double radius)
{
    const double ds = std::abs (x - startHandleX);
    const double de = std::abs (x - endHandleX);
    const bool nearStart = ds <= radius;
    const bool nearEnd = de <= radius;
    if (nearStart && nearEnd)
        return de < ds ? TrimHandle::end : TrimHandle::start;
    if (nearStart)
        return TrimHandle::start;
    if (nearEnd)
        return TrimHandle::end;
    return TrimHandle::none;
}

Trim dragTrim (Trim trim, TrimHandle handle, double t)
{
    // Only the dragged edge moves, and it stops 0.1 s short of the other: dragging the start of
    // 2..5 to 4.95 gives 4.9.
    if (handle == TrimHandle::start)
        trim.start = juce::jmin (t, trim.end - 0.1);
    else if (handle == TrimHandle::end)
        trim.end = juce::jmax (t, trim.start + 0.1);
    return trim;
}

juce::String thresholdLabel (double threshold)
{
    // A hair above the product keeps 0.29 from reading 28 %.
    return "THRESHOLD: " + juce::String ((int) (threshold * 100.0 + 1e-9)) + "%";
}
}
