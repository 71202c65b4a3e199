/*
 * Keeps one channel's hits and works out which are valid, which is current and what the read-outs
 * say. New lists come in through the setters. Navigation then asks computeValidHits() for fresh
 * flags when the valid-only filter is on, and moves currentHit. The setters that replace the hit
 * list clamp or reset that index, but setCurrentHit() stores whatever it is given, so the methods
 * that use the index guard against values outside the list.
 */
#include "extractor/HitBrowser.h"
#include "extractor/ClassifiedHit.h"
#include <algorithm>
#include <cmath>

bool HitBrowser::setChannelSource (int channelId, std::vector<double> hitTimes, std::vector<double> envelope,
                                   double lengthSeconds, float newThreshold)
{
    // Must be compared before channel is overwritten. The same id keeps the current position, and
    // another id starts again at the first hit.
    const bool sameList = channelId == channel;
    channel = channelId;
    hits = std::move (hitTimes);
    onsetEnvelope = std::move (envelope);
    // A non-finite length becomes 0, which computeValidHits() treats as "no level known".
    channelLength = std::isfinite (lengthSeconds) ? lengthSeconds : 0.0;
    setThreshold (newThreshold);

    if (sameList)
    {
        if (hasHits())
            currentHit = juce::jlimit (0, numHits() - 1, currentHit);
        else
            currentHit = 0;
        return false;
    }
    currentHit = 0;
    return hasHits();
}

void HitBrowser::updateHitTimes (std::vector<double> hitTimes)
{
    hits = std::move (hitTimes);
    currentHit = hasHits() ? juce::jlimit (0, numHits() - 1, currentHit) : 0;
}

void HitBrowser::setMaskingLists (std::vector<double> kick, std::vector<double> snare, std::vector<double> hats,
                                  std::vector<double> toms)
{
    kickTimes = std::move (kick);
    snareTimes = std::move (snare);
    hatTimes = std::move (hats);
    tomTimes = std::move (toms);
    hasMaskingLists = true;
}

void HitBrowser::setThreshold (float t) noexcept
{
    threshold = std::isfinite (t) ? t : 0.4f;
}

double HitBrowser::currentHitTime() const noexcept
{
    return (currentHit >= 0 && currentHit < numHits()) ? hits[(size_t) currentHit] : -1.0;
}

std::vector<bool> HitBrowser::computeValidHits() const
{
    if (hits.empty())
        return {};

    const auto frames = onsetEnvelope.size();
    // Without an envelope or a positive length there is nothing to measure against, so every hit
    // passes. Written as a negation, the test would also catch NaN.
    if (frames == 0 || ! (channelLength > 0.0))
        return std::vector<bool> (hits.size(), true);

    if (hasMaskingLists && sampleName.isNotEmpty())
    {
        const auto classified = classifyDrumHits (sampleName.toUpperCase(), hits, kickTimes, snareTimes, tomTimes,
                                                  threshold, onsetEnvelope, channelLength);
        // The classification counts only when it returned one entry per hit, since the flags are
        // matched by index. Otherwise the level test below decides.
        if (classified.size() == hits.size())
        {
            std::vector<bool> valid (hits.size());
            for (size_t i = 0; i < hits.size(); ++i)
                valid[i] = ! classified[i].isRejected();
            return valid;
        }
    }

    // The floor keeps the division below away from zero when the envelope is silent. Non-finite
    // values are left out of the peak.
    double m = 1.0e-4;
    for (auto v : onsetEnvelope)
        if (std::isfinite (v))
            m = std::max (m, v);

    std::vector<bool> valid (hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
    {
        // Maps time to an envelope frame: 1.5 s in a 10 s channel with 1000 frames gives frame
        // 150. Times before the start use the first frame, and times at or past the end the last.
        const double position = hits[i] / channelLength * (double) frames;
        const auto frame = std::isfinite (position)
            ? (size_t) juce::jlimit (0.0, (double) frames - 1.0, std::trunc (position))
            : (size_t) 0;
        // The level is relative to the peak: with a peak of 8, a frame value of 4 gives 0.5 and
        // passes a threshold of 0.4.
        valid[i] = (float) (onsetEnvelope[frame] / m) >= threshold;
    }
    return valid;
}

bool HitBrowser::selectNearestHit (double seconds, double from, double to)
{
    if (hits.empty() || ! std::isfinite (seconds))
        return false;

    const auto valid = showValidOnly ? computeValidHits() : std::vector<bool>();
    int nearestEligible = -1, nearest = -1, eligibleInside = -1, inside = -1;
    double dEligible = 0, dNearest = 0, dEligibleInside = 0, dInside = 0;
    // The strict comparison keeps the earlier hit when two are equally far away.
    const auto better = [] (int index, double best, double d) { return index < 0 || d < best; };

    for (int i = 0; i < numHits(); ++i)
    {
        const double t = hits[(size_t) i];
        const double d = std::abs (t - seconds);
        const bool eligible = ! showValidOnly || (i < (int) valid.size() && valid[(size_t) i]);
        // The range counts only when from is below to. Otherwise no hit is inside and the search
        // covers the whole list.
        const bool inRange = from < to && from <= t && t <= to;
        if (eligible && better (nearestEligible, dEligible, d))
        {
            nearestEligible = i;
            dEligible = d;
        }
        if (better (nearest, dNearest, d))
        {
            nearest = i;
            dNearest = d;
        }
        if (inRange && eligible && better (eligibleInside, dEligibleInside, d))
        {
            eligibleInside = i;
            dEligibleInside = d;
        }
        if (inRange && better (inside, dInside, d))
        {
            inside = i;
            dInside = d;
        }
    }

    // Being inside the range outranks being valid: if the range holds only invalid hits, the
    // nearest of those is chosen over a valid hit outside. Since nearest is the last resort, a
    // filter that rejects everything still yields a hit.
    for (int choice : { eligibleInside, inside, nearestEligible, nearest })
        if (choice >= 0)
        {
            currentHit = choice;
            updateLabels();
            return true;
        }
    return false;
}

HitBrowser::Labels HitBrowser::updateLabels()
{
    Labels labels;
    if (hits.empty())
        return labels;

    const int n = numHits();
    // The clamp comes before the index is used to read the list below. With no hits the method has
    // already returned the dashes and left the index alone.
    currentHit = juce::jlimit (0, n - 1, currentHit);
    int validCount = 0;
    for (bool v : computeValidHits())
        validCount += v ? 1 : 0;
    labels.valid = juce::String (validCount);
    labels.total = juce::String (n);
    labels.hit = "Sample " + juce::String (currentHit + 1) + "/" + juce::String (n) + " ("
        + timeText (hits[(size_t) currentHit]) + ")";
    return labels;
}

bool HitBrowser::stepPrevious()
{
    if (hits.empty())
        return false;
    const auto valid = showValidOnly ? computeValidHits() : std::vector<bool>();
    // Consulted only when the filter is on, because the flags are left empty otherwise.
    const auto invalid = [&] (int i) { return i >= (int) valid.size() || ! valid[(size_t) i]; };
    int i = currentHit - 1;
    if (showValidOnly)
        while (i >= 0 && invalid (i))
            --i;
    if (i < 0)
        return false;
    // An index set past the end lands on the last hit here: with 3 hits and a current index of 9,
    // i is 8 and becomes 2.
    currentHit = std::min (i, numHits() - 1);
    return true;
}

bool HitBrowser::stepNext()
{
    if (hits.empty())
        return false;
    const int n = numHits();
    const auto valid = showValidOnly ? computeValidHits() : std::vector<bool>();
    const auto invalid = [&] (int i) { return i >= (int) valid.size() || ! valid[(size_t) i]; };
    // Any negative index counts as "before the first hit", so the search starts at 0.
    int i = std::max (-1, currentHit) + 1;
    if (showValidOnly)
        while (i < n && invalid (i))
            ++i;
    if (i >= n)
        return false;
    currentHit = i;
    return true;
}

bool HitBrowser::applyFilterChange()
{
    if (! showValidOnly || hits.empty())
        return false;
    const auto valid = computeValidHits();
    const int n = numHits();
    const int cur = juce::jlimit (0, n - 1, currentHit);
    // A current hit that is still valid is kept, and false tells the caller that nothing moved.
    if (cur < (int) valid.size() && valid[(size_t) cur])
        return false;

    int best = -1;
    // Distance is counted in list positions, not seconds. On a tie the lower index stays: with
    // hits 2 and 6 valid around 4, hit 2 is chosen.
    for (int i = 0; i < (int) valid.size(); ++i)
        if (valid[(size_t) i] && (best < 0 || std::abs (i - cur) < std::abs (best - cur)))
            best = i;
    if (best < 0)
        return false;
    currentHit = best;
    return true;
}

juce::String HitBrowser::timeText (double t)
{
    if (! std::isfinite (t) || t < 0.0)
        t = 0.0;
    t = std::min (t, 1.0e9);   // whole seconds must fit the integer arithmetic below
    const auto s = (juce::int64) std::trunc (t);
    const auto minutes = s / 60;
    // Hundredths are cut, not rounded, so 59.999 shows as "59.99s" and can never spill over into a
    // 60th second.
    const auto hundredths = (int) std::trunc ((t - (double) s) * 100.0);
    const auto seconds = s % 60;
    const auto two = [] (juce::int64 v) { return juce::String (v).paddedLeft ('0', 2); };
    if (minutes == 0)
        return juce::String (seconds) + "." + two (hundredths) + "s";
    return juce::String (minutes) + ":" + two (seconds) + "." + two (hundredths);
}
