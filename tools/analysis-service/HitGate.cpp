#include "HitGate.h"
#include <algorithm>
#include <cmath>

namespace
{
// A band's own hits hold at least this part of the band share its hits typically have (the
// upper quartile: a drum's hits vary, bleed sits far below).
constexpr double ownShareOfTypical = 0.3;
// A hit heard in two bands at once is bleed in the band where it holds less than half the
// typical share while the other band holds at least twice as much of its own.
constexpr double bleedShare = 0.5;
constexpr double clearMargin = 2.0;
// A hit that Kick, Snare or Hi-Hats holds at least half of is bleed in a band that holds less
// than a tenth of what that channel holds.
constexpr double dominantShare = 0.5;
constexpr double faintShareOfDominant = 0.1;
constexpr float attackShareOfPeak = 0.05f;
constexpr float decayFloorOfPeak = 0.00316f;   // -50 dB

int samplesOf (double seconds, double rate)
{
    return (int) std::lround (seconds * rate);
}

float largestMagnitude (const float* x, int from, int to)
{
    float largest = 0.0f;
    for (int i = from; i < to; ++i)
        largest = std::max (largest, std::abs (x[i]));
    return largest;
}

double energy (const float* x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return sum;
}
}

namespace HitGate
{
double bandShare (const juce::AudioBuffer<float>& band, const juce::AudioBuffer<float>& full, int attackSample,
                  double rate)
{
    const int n = std::min (band.getNumSamples(), full.getNumSamples());
    const int from = juce::jlimit (0, n, attackSample - samplesOf (0.002, rate));
    const int to = juce::jlimit (0, n, attackSample + samplesOf (0.06, rate));
    const double whole = energy (full.getReadPointer (0), from, to);
    return whole > 1.0e-12 ? energy (band.getReadPointer (0), from, to) / whole : 0.0;
}

int attackStart (const juce::AudioBuffer<float>& band, double seconds, double rate)
{
    const int n = band.getNumSamples();
    const int centre = juce::jlimit (0, juce::jmax (0, n - 1), samplesOf (seconds, rate));
    if (n <= 0)
        return centre;

    const float* x = band.getReadPointer (0);
    const int from = std::max (0, centre - samplesOf (0.03, rate));
    const int to = std::min (n, centre + samplesOf (0.03, rate));
    const float threshold =
        attackShareOfPeak * largestMagnitude (x, from, std::min (n, centre + samplesOf (0.06, rate)));
    for (int i = from; i < to; ++i)
        if (std::abs (x[i]) >= threshold && threshold > 0.0f)
            return i;
    return centre;
}

ChannelOnsets ownHits (const juce::Array<double>& seconds, const juce::AudioBuffer<float>& band,
                       const juce::AudioBuffer<float>& full, double rate)
{
    ChannelOnsets result;
    for (auto t : seconds)
        result.attacks.push_back (attackStart (band, t, rate));
    std::sort (result.attacks.begin(), result.attacks.end());
    result.attacks.erase (std::unique (result.attacks.begin(), result.attacks.end()), result.attacks.end());
    if (result.attacks.empty())
        return result;

    std::vector<double> shares;
    for (auto a : result.attacks)
        shares.push_back (bandShare (band, full, a, rate));
    auto sorted = shares;
    const auto upperQuartile = sorted.begin() + (std::ptrdiff_t) ((sorted.size() - 1) * 3 / 4);
    std::nth_element (sorted.begin(), upperQuartile, sorted.end());
    const double typical = *upperQuartile;

    for (size_t i = 0; i < result.attacks.size(); ++i)
        if (typical > 0.0 && shares[i] >= ownShareOfTypical * typical)
            result.kept.push_back ({ result.attacks[i], shares[i], shares[i] / typical });
    return result;
}

void settleSharedHits (std::array<ChannelOnsets, kNumDrumChannels>& channels, double rate)
{
    const int tolerance = samplesOf (0.035, rate);
    const auto isPrimary = [] (int c)
    {
        const auto channel = InstrumentTable::channelAt (c);
        return channel == DrumChannel::Kick || channel == DrumChannel::Snare || channel == DrumChannel::HiHats;
    };

    // Whether channel b gives up its hit `theirs` to channel a's hit `ours` at the same time.
    const auto yields = [&] (int a, const Onset& ours, int b, const Onset& theirs)
    {
        if (theirs.relative < bleedShare && ours.relative >= clearMargin * theirs.relative)
            return true;
        if (isPrimary (a) && ours.share >= dominantShare && theirs.share < faintShareOfDominant * ours.share)
            return true;
        return isPrimary (a) && ! isPrimary (b) && theirs.relative < clearMargin * ours.relative;
    };

    // Decided on the lists as found, then applied, so the order of the channels does not matter.
    std::array<std::vector<bool>, kNumDrumChannels> dropped;
    for (int c = 0; c < kNumDrumChannels; ++c)
        dropped[(size_t) c].assign (channels[(size_t) c].kept.size(), false);

    for (int a = 0; a < kNumDrumChannels; ++a)
        for (int b = 0; b < kNumDrumChannels; ++b)
        {
            if (a == b)
                continue;
            const auto& ours = channels[(size_t) a].kept;
            const auto& theirs = channels[(size_t) b].kept;
            for (size_t j = 0; j < theirs.size(); ++j)
            {
                const auto near = std::lower_bound (ours.begin(), ours.end(), theirs[j].attack - tolerance,
                                                    [] (const Onset& o, int at) { return o.attack < at; });
                for (auto i = near; i != ours.end() && i->attack <= theirs[j].attack + tolerance; ++i)
                    if (yields (a, *i, b, theirs[j]))
                        dropped[(size_t) b][j] = true;
            }
        }

    for (int c = 0; c < kNumDrumChannels; ++c)
    {
        auto& kept = channels[(size_t) c].kept;
        std::vector<Onset> remaining;
        for (size_t i = 0; i < kept.size(); ++i)
            if (! dropped[(size_t) c][i])
                remaining.push_back (kept[i]);
        kept = std::move (remaining);
    }
}

void apply (juce::AudioBuffer<float>& band, const ChannelOnsets& onsets, double rate)
{
    const int n = band.getNumSamples();
    std::vector<float> gain ((size_t) std::max (0, n), 0.0f);
    const int fadeIn = std::max (1, samplesOf (0.002, rate));
    const int fadeOut = std::max (1, samplesOf (0.01, rate));
    const int gap = samplesOf (0.003, rate);
    const int block = std::max (1, samplesOf (0.005, rate));
    const float* x = n > 0 ? band.getReadPointer (0) : nullptr;

    for (const auto& hit : onsets.kept)
    {
        const int start = hit.attack;
        if (start < 0 || start >= n)
            continue;

        // The gate is shut 3 ms before the next onset's fade-in starts.
        int end = n;
        const auto next = std::upper_bound (onsets.attacks.begin(), onsets.attacks.end(), start + fadeIn + gap);
        if (next != onsets.attacks.end())
            end = *next - fadeIn - gap;

        // The hit has died away at the first 5 ms block after its peak that is 50 dB down.
        int peakAt = start;
        float peak = 0.0f;
        for (int i = start; i < std::min (end, start + samplesOf (0.1, rate)); ++i)
            if (std::abs (x[i]) > peak)
            {
                peak = std::abs (x[i]);
                peakAt = i;
            }
        for (int b = peakAt; b < end; b += block)
            if (largestMagnitude (x, b, std::min (end, b + block)) < decayFloorOfPeak * peak)
            {
                end = std::min (end, b + block);
                break;
            }

        const int out = std::max (1, std::min (fadeOut, (end - start) / 2));
        for (int i = std::max (0, start - fadeIn); i < end; ++i)
        {
            float g = 1.0f;
            if (i < start)
                g = (float) (i - (start - fadeIn)) / (float) fadeIn;
            else if (i >= end - out)
                g = (float) (end - i) / (float) out;
            gain[(size_t) i] = std::max (gain[(size_t) i], g);
        }
    }

    for (int c = 0; c < band.getNumChannels(); ++c)
    {
        auto* y = band.getWritePointer (c);
        for (int i = 0; i < n; ++i)
            y[i] *= gain[(size_t) i];
    }
}
}
