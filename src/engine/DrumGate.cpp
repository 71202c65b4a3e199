#include "engine/DrumGate.h"
#include <algorithm>
#include <cmath>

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

void DrumGate::process (float* left, float* right, int numSamples, double rate, double positionSeconds,
                        bool envelopeAvailable, const double* envelope, int envelopeSize, float normaliser, const Settings& settings,
                        float panLeft, float panRight, float& gain, int& holdSamples) noexcept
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

    long long cachedFrame = -1;
    bool cachedQualifies = false;

    for (int s = 0; s < numSamples; ++s)
    {
        float target;
        if (! envelopeAvailable)
        {
            target = gain > 0.5f ? 1.0f : 0.0f;
        }
        else if (envelopeSize <= 0 || envelope == nullptr)
        {
            target = 1.0f;
        }
        else
        {
            const double t = (double) s / rate + positionSeconds;
            const long long f0 = (long long) (t / frameSeconds);
            if (f0 != cachedFrame)
            {
                cachedFrame = f0;
                cachedQualifies = false;
                for (int k = 0; k <= lookAhead; ++k)
                {
                    const long long f = f0 + k;
                    if (f < 0 || f >= envelopeSize)
                        continue;
                    if ((float) envelope[f] / norm >= settings.threshold)
                    {
                        cachedQualifies = true;
                        break;
                    }
                }
            }

            if (cachedQualifies)
            {
                holdSamples = holdLength;
                target = 1.0f;
            }
            else if (holdSamples > 0)
            {
                --holdSamples;
                target = 1.0f;
            }
            else
            {
                target = 0.0f;
            }
        }

        if (gain < target)
            gain = std::min (gain + attackStep, 1.0f);
        else if (gain > target)
            gain = std::max (gain - releaseStep, 0.0f);

        left[s] *= gain * panLeft;
        if (right != nullptr)
            right[s] *= gain * panRight;
    }
}
