/*
 * Turns the raw values of an editor tick into what is drawn: clock text, a CPU label, eased
 * progress, meter levels and a time step. The functions keep no state here; the tick counter,
 * meter state and previous values belong to the caller, who passes them back on the next tick.
 * smoothProgress takes its goal from progressTarget, so the displayed value lags behind a target
 * that itself moves with time.
 */
#include "editor/EditorTimerMath.h"
#include "lookandfeel/Palette.h"
#include <cmath>

namespace EditorTimerMath
{
juce::String clockText (double seconds)
{
    // NaN and infinity have no integer form, so they must be caught before llround.
    if (! std::isfinite (seconds) || seconds < 0.0)
        seconds = 0.0;
    const auto hundredths = (juce::int64) std::llround (seconds * 100.0);
    const auto minutes = (int) (hundredths / 6000);
    // For 75.5 s there are 7550 hundredths: 1 minute and 1550 left, shown as "01:15.50".
    const auto rest = (double) (hundredths % 6000) / 100.0;
    return juce::String::formatted ("%02d:%05.2f", minutes, rest);
}

CpuLabel cpuLabel (bool recent, float load)
{
    int v = 0;
    if (recent && std::isfinite (load))
        v = juce::jlimit (0, 100, (int) std::lround (load));
    CpuLabel label;
    label.text = juce::String (v) + "%";
    // The bands test the rounded value, so a load of 80.6 shows as 81% in red.
    if (v >= 81)
        label.textColour = label.outlineColour = Palette::red;
    else if (v >= 51)
        label.textColour = label.outlineColour = Palette::yellow;
    else
    {
        label.textColour = Palette::textWhite;
        label.outlineColour = Palette::accent;
    }
    return label;
}

bool blockIsRecent (juce::int64 lastBlockTicks, juce::int64 nowTicks, juce::int64 ticksPerSecond)
{
    if (lastBlockTicks <= 0 || ticksPerSecond <= 0)
        return false;
    return (double) (nowTicks - lastBlockTicks) < 0.5 * (double) ticksPerSecond;
}

bool advanceCpuCounter (int& counter)
{
    if (++counter < 15)
        return false;
    counter = 0;
    return true;
}

float progressTarget (float analysisProgress, double t)
{
    if (analysisProgress < 0.0f)
        return 0.0f;
    const float p = juce::jlimit (0.0f, 1.0f, analysisProgress);
    if (p >= 1.0f)
        return 1.0f;
    t = juce::jmax (0.0, t);
    // The last term caps the early rise whatever was reported: at t = 2 with p = 0.8 the target is
    // min(0.36, 0.16) = 0.16.
    if (t < 3.5)
        return (float) juce::jmin (juce::jmax ((1.0 - std::exp (-0.075 * t)) * 0.65, 0.45 * p),
                                   0.015 * t * t + 0.05 * t);
    // The 0.96 cap holds the bar short of full until the reported progress reaches 1.
    return (float) juce::jmin (juce::jmax ((1.0 - std::exp (-0.065 * (t - 3.5))) * 0.68 + 0.28, (double) p), 0.96);
}

float smoothProgress (float displayed, float analysisProgress, double t)
{
    const float target = progressTarget (analysisProgress, t);
    const float rate = juce::jlimit (0.0f, 1.0f, analysisProgress) >= 1.0f ? 0.15f : 0.045f;
    return displayed + (target - displayed) * rate;
}

bool stepOutputMeter (OutputMeterState& m, float peakLeft, float peakRight)
{
    // Levels snap to exactly 0 and can be compared with it; a peak hold just keeps shrinking, so
    // it counts as gone below 0.001.
    const bool active = m.level[0] != 0.0f || m.level[1] != 0.0f || m.peakHold[0] >= 0.001f || m.peakHold[1] >= 0.001f
        || peakLeft > 0.0001f || peakRight > 0.0001f;
    if (! active)
        return false;

    const float peaks[2] = { peakLeft, peakRight };
    for (int s = 0; s < 2; ++s)
    {
        const float p = peaks[s];
        m.level[s] = p > m.level[s] ? p : m.level[s] * 0.65f;
        if (m.level[s] < 0.001f)
            m.level[s] = 0.0f;
        if (p >= m.peakHold[s])
        {
            m.peakHold[s] = p;
            // A peak equal to the held one restarts the 50-tick hold as well.
            m.holdTicks[s] = 50;
        }
        else if (m.holdTicks[s] < 1)
            m.peakHold[s] *= 0.85f;
        else
            --m.holdTicks[s];
    }
    return true;
}

float stepStemMeterLevel (float level, float peak)
{
    level = peak > level ? peak : level * 0.97f;
    return level < 0.001f ? 0.0f : level;
}

double frameDelta (double previous, double now)
{
    const double dt = previous <= 0.0 ? 0.016 : now - previous;
    return juce::jlimit (0.001, 0.05, dt);
}
}
