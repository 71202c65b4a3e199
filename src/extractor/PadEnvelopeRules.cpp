/*
 * Keeps a pad's gain, trim points and envelope times consistent with the length and peak of its
 * sample. start and length are both positions in percent of the sample, length being the end
 * point, while envelope times are in milliseconds. The functions keep no state and change the
 * passed parameters in place; an unknown sample length is replaced by a default.
 */
#include "extractor/PadEnvelopeRules.h"
#include "extractor/PadTable.h"
#include <cmath>

namespace
{
// The two tests together accept each release up to 55 ms, not just values near 50.
bool releaseLooksDefault (double release)
{
    return std::abs (release - 50.0) <= 5.0 || release < 45.0;
}

}

double PadEnvelopeRules::lengthMs (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    if (audio.getNumSamples() <= 0 || sampleRate <= 0.0)
        return 0.0;
    return audio.getNumSamples() / sampleRate * 1000.0;
}

// The sample name is tried first, then the pad number, then the pad's label. The range check keeps
// a selection of -1 away from the label lookup.
bool PadEnvelopeRules::isCymbalInstrument (const juce::String& currentSampleName, int selectedPad)
{
    const auto name = currentSampleName.toUpperCase();
    if (name.contains ("CRASH") || name.contains ("RIDE") || name.contains ("OPEN") || name == "O HAT")
        return true;
    if (selectedPad == 0 || selectedPad == 1 || selectedPad == 11)
        return true;
    if (selectedPad >= 2 && selectedPad < PadTable::numPads)
    {
        const auto label = PadTable::label (selectedPad);
        return label.contains ("CRASH") || label.contains ("RIDE") || label.contains ("OPEN")
            || label.contains ("O HAT");
    }
    return false;
}

// Gain that lifts the peak to full scale, in steps of 0.1 dB: a peak of 0.5 gives 6.0. Peaks above
// 1 give 0 rather than a cut, and near-silent audio gives a fixed 24.
double PadEnvelopeRules::autoNormaliseGainDb (const juce::AudioBuffer<float>& source)
{
    if (source.getNumSamples() <= 0)
        return 24.0;
    const double peak = source.getMagnitude (0, source.getNumSamples());
    if (! (peak > 1.0e-4))
        return 24.0;
    const double db = std::max (-100.0, 20.0 * std::log10 (1.0 / peak));
    return std::round (juce::jlimit (0.0, 48.0, db) * 10.0) / 10.0;
}

bool PadEnvelopeRules::isNormalisedGain (const juce::AudioBuffer<float>& source, double gainDb)
{
    if (source.getNumSamples() <= 0 || ! (source.getMagnitude (0, source.getNumSamples()) > 1.0e-4))
        return false;
    // Half of the 0.1 dB rounding step, so slight float differences still match.
    return std::abs (gainDb - autoNormaliseGainDb (source)) <= 0.05;
}

// Works as a toggle. Near-silent audio never counts as normalised, so it gets 24 dB on each click.
double PadEnvelopeRules::gainAfterNormaliseClick (const juce::AudioBuffer<float>& source, double gainDb)
{
    return isNormalisedGain (source, gainDb) ? 0.0 : autoNormaliseGainDb (source);
}

// The minimum gap of 9 ms as a percentage: 1.8 for a 500 ms sample. Below 9 ms it exceeds 100, and
// the clamps in the two constrain methods then give start 0 or end 100.
double PadEnvelopeRules::trimGapPercent (double sourceLengthMs)
{
    const double l = sourceLengthMs > 0.0 ? sourceLengthMs : 500.0;
    return 9.0 / std::max (1.0, l) * 100.0;
}

// Moves only the start: with the end at 50 and a gap of 1.8, a start of 49 becomes 48.2.
void PadEnvelopeRules::constrainStartToEnd (SampleEditParams& c, double sourceLengthMs)
{
    const double g = trimGapPercent (sourceLengthMs);
    if (c.start >= c.length - g)
        c.start = std::max (0.0, c.length - g);
}

void PadEnvelopeRules::constrainEndToStart (SampleEditParams& c, double sourceLengthMs)
{
    const double g = trimGapPercent (sourceLengthMs);
    if (c.length <= c.start + g)
        c.length = std::min (100.0, c.start + g);
}

void PadEnvelopeRules::fitEnvelopeToLength (SampleEditParams& c, double sourceLengthMs, bool cymbal)
{
    const double l = sourceLengthMs > 0.0 ? sourceLengthMs : 500.0;
    const double t = std::max (10.0, (c.length - c.start) / 100.0 * std::max (1.0, l));
    const bool longCymbal = cymbal && t > 70.0;
    const double releaseFloor = longCymbal ? 50.0 : 5.0;

    // A long cymbal with a short release gets its spare time as hold, leaving 50 ms to fade: 640
    // ms with attack 0 and decay 10 gives hold 580.
    if (longCymbal && releaseLooksDefault (c.release))
        c.hold = std::max (t - (c.decay + 50.0 + c.attack), 5.0);

    // Time by which the stages overrun, taken from decay first, then hold, then attack. For 100 ms
    // with attack 10, hold 80 and decay 20, the excess is 15, so decay drops to 5 and release
    // becomes 5.
    double excess = c.hold + c.attack + c.decay - (t - releaseFloor);
    auto take = [&excess] (double& value, double floor)
    {
        if (excess <= 0.001)
            return;
        const double amount = std::min (excess, std::max (0.0, value - floor));
        value -= amount;
        excess -= amount;
    };
    take (c.decay, 2.0);
    take (c.hold, 0.0);
    take (c.attack, 0.0);

    c.release = std::max (t - (c.hold + c.attack + c.decay), releaseFloor);
    c.attack = std::max (c.attack, 0.0);
    c.decay = std::max (c.decay, 2.0);
}

PadEnvelopeRules::EnvelopeRanges PadEnvelopeRules::updateEnvelopeRanges (SampleEditParams& c, double fullLengthMs,
                                                                         bool cymbal, double autoGainDb)
{
    const double f = fullLengthMs > 0.0 ? fullLengthMs : (cymbal ? 640.0 : 500.0);
    const double g = std::max (1.0, f);
    const double t = std::max (1.0, (c.length - c.start) / 100.0 * g);

    // The minimum span keeps a very short sample from producing an empty or inverted range.
    auto range = [] (double minimum, double maximum) {
        return SliderRange{ minimum, std::max (maximum, minimum + minimumRangeSpan), 0.1 };
    };

    EnvelopeRanges r;
    r.delay = range (0.0, t);
    r.attack = range (0.0, std::max (t, 0.0));
    r.hold = range (5.0, std::max (t, 5.0));
    r.decay = range (2.0, std::max (t, 2.0));
    // Release may span the whole sample, whereas the other times are limited to the trimmed part.
    r.release = range (5.0, std::max (g, 5.0));
    r.gain = range (-24.0, autoGainDb);

    c.delay = r.delay.clamp (c.delay);
    c.attack = r.attack.clamp (c.attack);
    c.hold = r.hold.clamp (c.hold);
    c.decay = r.decay.clamp (c.decay);
    c.release = r.release.clamp (c.release);

    // Runs after the clamps, so hold is derived from valid attack and decay values. Differences of
    // up to 1 ms are left alone.
    if (cymbal && t > 70.0 && releaseLooksDefault (c.release))
    {
        c.release = r.release.clamp (50.0);
        const double hold = std::max (t - (c.decay + 50.0 + c.attack), 5.0);
        if (std::abs (hold - c.hold) > 1.0)
            c.hold = r.hold.clamp (hold);
    }

    c.gain = r.gain.clamp (c.gain);
    return r;
}

// Mirrors the trim points, so 10 to 70 becomes 30 to 90, and swaps attack with release. Old values
// are saved first because each assignment overwrites one. An attack below 5 becomes a release of
// 5, so reversing twice does not restore it.
void PadEnvelopeRules::reverseControls (SampleEditParams& c)
{
    const double oldStart = c.start, oldEnd = c.length;
    c.start = 100.0 - oldEnd;
    c.length = 100.0 - oldStart;
    const double oldAttack = c.attack, oldRelease = c.release;
    c.attack = std::max (oldRelease, 0.0);
    c.release = std::max (oldAttack, 5.0);
}
