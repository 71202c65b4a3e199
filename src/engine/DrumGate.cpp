#include "engine/DrumGate.h"
#include <algorithm>
#include <cmath>

namespace
{
// The envelope frame that sample s of the block falls in.
struct FrameClock
{
    double rate, positionSeconds;

    long long frameOf (int s) const noexcept
    {
        return (long long) (((double) s / rate + positionSeconds) / DrumGate::frameSeconds);
    }

    // The first sample after s (which lies in frame f) in a later frame, or n. Frames never
    // decrease along the block, so a guess from the frame length and a few checks (a search
    // if the guess misses) find the frames that the per-sample formula gives.
    int frameEnd (int s, long long f, int n) const noexcept
    {
        int lo = s + 1, hi = n;   // the answer lies in [lo, hi]
        const auto later = [&] (int e) { return frameOf (e) != f; };
        const double guess = std::ceil (((double) (f + 1) * DrumGate::frameSeconds - positionSeconds) * rate);
        if (guess > (double) lo && guess < (double) hi)
        {
            const int g = (int) guess;
            if (later (g))
            {
                hi = g;
                if (! later (g - 1))
                    lo = g;
            }
            else
            {
                lo = g + 1;
                if (lo == n || later (lo))
                    hi = lo;
            }
        }
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            if (later (mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }
};

// Steps a gain inside 0..1 towards 1 (Up) or 0 over gains[i..n) until it arrives, four
// samples between checks: a gain that has arrived stays where it is under further steps.
template<bool Up>
int ramp (float* gains, int i, int n, float step, float& gain) noexcept
{
    const auto next = [step] (float g) { return Up ? std::min (g + step, 1.0f) : std::max (g - step, 0.0f); };
    const float target = Up ? 1.0f : 0.0f;
    for (; i + 4 <= n && gain != target; i += 4)
        for (int k = 0; k < 4; ++k)
            gains[i + k] = gain = next (gain);
    for (; i < n && gain != target; ++i)
        gains[i] = gain = next (gain);
    return i;
}

// Writes the gains of n samples with one target (0 or 1): the gain slews towards it by the
// attack or release step, sample by sample. A gain inside 0..1 that has arrived stays, so
// the rest is a fill; a gain outside (never after a reset or a block) takes the steps as
// they come.
void slew (float* gains, int n, float target, float attackStep, float releaseStep, float& gain) noexcept
{
    int i = 0;
    if (gain >= 0.0f && gain <= 1.0f)
    {
        i = target > 0.0f ? ramp<true> (gains, 0, n, attackStep, gain) : ramp<false> (gains, 0, n, releaseStep, gain);
        std::fill (gains + i, gains + n, gain);
        return;
    }
    for (; i < n; ++i)
    {
        if (gain < target)
            gain = std::min (gain + attackStep, 1.0f);
        else if (gain > target)
            gain = std::max (gain - releaseStep, 0.0f);
        gains[i] = gain;
    }
}
}

float DrumGate::clampAttackMs (float ms) noexcept
{
    if (! std::isfinite (ms))
        return 0.0f;
    return std::clamp (ms, 0.0f, maxAttackMs);
}

float DrumGate::clampReleaseMs (float ms) noexcept
{
    if (! std::isfinite (ms))
        return 0.0f;
    return std::max (ms, 0.0f);
}

void DrumGate::gains (float* out, int first, int numSamples, double rate, double positionSeconds,
                      bool envelopeAvailable, const double* envelope, int envelopeSize, float normaliser,
                      const Settings& settings, float& gain, int& holdSamples) noexcept
{
    if (numSamples <= 0 || ! (rate > 0.0))
        return;

    const double attack = std::min ((double) std::max (settings.attackMs, 0.0f), (double) maxAttackMs);
    const double release = std::max ((double) settings.releaseMs, 0.0);
    const int lookAhead = (int) (attack * 0.001 / frameSeconds);
    const float attackStep = (float) (1.0 / (std::max (5.0, attack) * 0.001 * rate));
    const float releaseStep = (float) (1.0 / (std::max (30.0, release) * 0.001 * rate));
    const double holdD = release * 0.001 * rate;
    const int holdLength = holdD < 2.0e9 ? (int) holdD : 2000000000;
    const float norm = normaliser != 0.0f ? normaliser : 1.0f;

    // Samples [begin, end) of the block towards one target.
    const auto run = [&] (int begin, int end, float target)
    { slew (out + (begin - first), end - begin, target, attackStep, releaseStep, gain); };
    const int last = first + numSamples;

    if (! envelopeAvailable)
    {
        // The gain heads for the nearer end and, once there, stays.
        for (int s = first; s < last;)
        {
            const float target = gain > 0.5f ? 1.0f : 0.0f;
            const int end = gain >= 0.0f && gain <= 1.0f ? last : s + 1;
            run (s, end, target);
            s = end;
        }
        return;
    }

    if (envelopeSize <= 0 || envelope == nullptr)
    {
        run (first, last, 1.0f);
        return;
    }

    // Frame by frame: a frame at or above the threshold, looked ahead by the attack, opens the
    // gate and restarts the hold; otherwise the hold runs down, then the gate closes.
    const FrameClock clock{ rate, positionSeconds };
    for (int s = first; s < last;)
    {
        const long long f0 = clock.frameOf (s);
        const int end = clock.frameEnd (s, f0, last);

        bool qualifies = false;
        for (int k = 0; k <= lookAhead && ! qualifies; ++k)
        {
            const long long f = f0 + k;
            qualifies = f >= 0 && f < envelopeSize && (float) envelope[f] / norm >= settings.threshold;
        }

        if (qualifies)
        {
            holdSamples = holdLength;
            run (s, end, 1.0f);
        }
        else
        {
            const int held = std::clamp (holdSamples, 0, end - s);
            holdSamples -= held;
            run (s, s + held, 1.0f);
            run (s + held, end, 0.0f);
        }
        s = end;
    }
}

void DrumGate::process (float* left, float* right, int numSamples, double rate, double positionSeconds,
                        bool envelopeAvailable, const double* envelope, int envelopeSize, float normaliser,
                        const Settings& settings, float panLeft, float panRight, float& gain, int& holdSamples) noexcept
{
    if (numSamples <= 0 || ! (rate > 0.0))
        return;

    constexpr int piece = 256;
    float g[piece];
    for (int first = 0; first < numSamples; first += piece)
    {
        const int n = std::min (piece, numSamples - first);
        gains (g, first, n, rate, positionSeconds, envelopeAvailable, envelope, envelopeSize, normaliser, settings,
               gain, holdSamples);
        float* l = left + first;
        for (int i = 0; i < n; ++i)
            l[i] *= g[i] * panLeft;
        if (right != nullptr)
        {
            float* r = right + first;
            for (int i = 0; i < n; ++i)
                r[i] *= g[i] * panRight;
        }
    }
}
