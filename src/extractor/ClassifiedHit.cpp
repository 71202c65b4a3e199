/*
 * Grades detected drum hits as clean, usable or rejected, from their closeness to other hits and
 * their peak in the onset envelope. The upper-cased drum name selects the timing and the masking
 * lists; then one pass marks overlaps and gathers peaks, a second finds the loudest isolated peak,
 * and a third assigns the classes, which needs both maxima complete. A separate lookup gives a
 * silence floor for a drum label.
 */
#include "extractor/ClassifiedHit.h"
#include "core/InstrumentTable.h"
#include <algorithm>
#include <cmath>

namespace
{
// Seconds a hit is taken to ring after its time, and the margin wanted free before the next one.
struct Timing
{
    double decay;
    double guard;
};

// The names are compared whole; a name of no row (the kick among them) takes the kick's
// timing, the table's default.
Timing timingFor (const juce::String& upper)
{
    const auto of = [] (DrumChannel c)
    {
        const auto& info = InstrumentTable::info (c);
        return Timing{ info.hitDecaySeconds, info.hitGuardSeconds };
    };
    if (upper == "SNARE")
        return of (DrumChannel::Snare);
    if (upper == "CLAP")
        return of (DrumChannel::Clap);
    if (upper == "HI-HATS" || upper == "HATS")
        return of (DrumChannel::HiHats);
    if (upper == "OPEN HAT" || upper == "OPEN_HAT" || upper == "OPENHAT")
        return of (DrumChannel::OpenHat);
    if (upper == "TOMS")
        return of (DrumChannel::Toms);
    if (upper == "RIDE")
        return of (DrumChannel::Ride);
    if (upper == "CRASH")
        return of (DrumChannel::Crash);
    if (upper == "SHAKER" || upper == "SHAKERS")
        return of (DrumChannel::Shaker);
    return of (DrumChannel::Kick);
}

// The hit lists of the louder drums that bleed into this one, in search order.
std::vector<const std::vector<double>*> maskingListsFor (const juce::String& upper, const std::vector<double>& kick,
                                                         const std::vector<double>& snare,
                                                         const std::vector<double>& toms)
{
    // The returned pointers refer to the caller's vectors, which must outlive the list.
    if (upper == "KICK")
        return { &snare, &toms };
    if (upper == "SNARE" || upper == "CLAP")
        return { &kick, &toms };
    if (upper == "HI-HATS" || upper == "HATS")
        return { &kick, &snare, &toms };
    if (upper == "SHAKER" || upper == "SHAKERS")
        return { &snare };
    if (upper == "TOMS")
        return { &kick, &snare };
    // Names not handled above, such as RIDE or CRASH, have no masking drums, so only their own
    // neighbouring hits can mark them overlapped.
    return {};
}

// Seconds by which two drums' hits may differ, either way, and still count as coinciding.
constexpr double coincidenceTolerance = 0.035;
// Frames searched on each side of the hit's frame, so 7 in all.
constexpr int envelopeNeighbourhood = 3;
// Starting value of both maxima; it keeps the division by maxAll away from zero when the envelope
// is empty or silent.
constexpr float maximumFloor = 1.0e-4f;
constexpr float cleanShare = 0.8f;

// Frame of the envelope under time t, truncated toward zero; kept in a range that converts
// to int safely (the neighbourhood is clamped into the envelope afterwards).
long long envelopeFrame (double t, double duration, size_t frames)
{
    const double f = (t / duration) * (double) frames;
    // Positive infinity maps to the end; NaN and negative infinity map to 0.
    if (! std::isfinite (f))
        return f > 0 ? (long long) frames : 0;
    // With 100 frames the limit is 106, so a time far past the end gives frames 103 to 109, which
    // the caller clamps to 99.
    const double limit = (double) frames + 2.0 * envelopeNeighbourhood;
    return (long long) std::trunc (juce::jlimit (-limit, limit, f));
}

float envelopePeak (double t, const std::vector<double>& envelope, double duration)
{
    if (envelope.empty() || ! (duration > 0.0))
        return 0.0f;

    const auto frames = envelope.size();
    const auto f = envelopeFrame (t, duration, frames);
    float peak = 0.0f;
    // With 200 frames over 2 seconds, a hit at 1.0 lands on frame 100 and takes the largest value
    // from 97 to 103.
    for (long long k = f - envelopeNeighbourhood; k <= f + envelopeNeighbourhood; ++k)
    {
        const auto index = (size_t) juce::jlimit (0LL, (long long) frames - 1, k);
        const auto v = (float) envelope[index];
        if (v > peak)
            peak = v;
    }
    return peak;
}
}

std::vector<ClassifiedHit> classifyDrumHits (const juce::String& drumName, const std::vector<double>& hitTimes,
                                             const std::vector<double>& kickTimes,
                                             const std::vector<double>& snareTimes, const std::vector<double>& tomTimes,
                                             float sensitivity, const std::vector<double>& onsetEnvelope,
                                             double durationSeconds)
{
    const auto upper = drumName.toUpperCase();
    const auto timing = timingFor (upper);
    const auto masks = maskingListsFor (upper, kickTimes, snareTimes, tomTimes);

    const auto count = hitTimes.size();
    std::vector<ClassifiedHit> result (count);
    std::vector<float> peaks (count, 0.0f);
    float maxAll = maximumFloor;

    for (size_t i = 0; i < count; ++i)
    {
        const double t = hitTimes[i];
        // Only index neighbours are compared, so the times must ascend. For a decay of 0.2 and a
        // guard of 0.01, hits at 1.0 and 1.205 overlap, since 1.2 lies past 1.195, and both get
        // marked.
        bool overlapped = (i > 0 && hitTimes[i - 1] + timing.decay > t - timing.guard)
            || (i + 1 < count && t + timing.decay > hitTimes[i + 1] - timing.guard);

        for (const auto* list : masks)
        {
            if (overlapped)
                break;
            overlapped = std::any_of (list->begin(), list->end(),
                                      [t] (double u) { return std::abs (t - u) <= coincidenceTolerance; });
        }

        peaks[i] = envelopePeak (t, onsetEnvelope, durationSeconds);
        maxAll = std::max (maxAll, peaks[i]);
        result[i].time = t;
        result[i].overlapped = overlapped;
    }

    // Overlapped hits are left out because another sound may have raised their peaks. If every hit
    // overlaps, this stays at the floor.
    float maxIsolated = maximumFloor;
    for (size_t i = 0; i < count; ++i)
        if (! result[i].overlapped)
            maxIsolated = std::max (maxIsolated, peaks[i]);

    for (size_t i = 0; i < count; ++i)
    {
        auto& hit = result[i];
        // Rejection is measured against the isolated maximum, cleanness against the overall one.
        // With sensitivity 0.5, maxIsolated 0.9 and maxAll 1.0, a peak of 0.4 is rejected (below
        // 0.45), 0.7 is usable (below 0.8), and 0.9 is clean unless overlapped.
        if (sensitivity * maxIsolated > peaks[i])
            hit.hitClass = ClassifiedHit::rejected;
        else if (peaks[i] / maxAll < cleanShare || hit.overlapped)
            hit.hitClass = ClassifiedHit::usable;
        else
            hit.hitClass = ClassifiedHit::clean;
    }
    return result;
}

float silenceFloorForDrum (const juce::String& name)
{
    const int c = InstrumentTable::channelIndexForLabel (name);
    // A negative index means the label has no channel, and the fixed value applies.
    return c >= 0 ? InstrumentTable::info (InstrumentTable::channelAt (c)).silenceFloor : 0.0316f;
}
