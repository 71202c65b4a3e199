#pragma once

#include "core/SampleEditParams.h"
#include <juce_audio_basics/juce_audio_basics.h>

// The rules that keep a pad's trim, envelope and gain controls inside the length and level
// of the loaded source. They work on the control values (a SampleEditParams holding what the
// sixteen sliders show) so the panel and the tests call the same code.
namespace PadEnvelopeRules
{
struct SliderRange
{
    double minimum = 0.0, maximum = 1.0, step = 0.1;
    double clamp (double v) const noexcept { return juce::jlimit (minimum, maximum, v); }
};

struct EnvelopeRanges
{
    SliderRange delay, attack, hold, decay, release, gain;
};

// Every envelope range spans at least this many ms, so a source of a few ms still
// gives sliders with a usable range (a zero-width range would make slider positions NaN).
constexpr double minimumRangeSpan = 1.0;

// Length of a buffer in ms at `sampleRate`; 0 without samples.
double lengthMs (const juce::AudioBuffer<float>& audio, double sampleRate);

// True for crash, ride and open-hat sounds, by sample name or, failing that, by pad.
bool isCymbalInstrument (const juce::String& currentSampleName, int selectedPad);

// The gain in dB that brings the source's peak to full scale: 0..48, one decimal;
// 24 for an empty or silent source.
double autoNormaliseGainDb (const juce::AudioBuffer<float>& source);

// True when `gainDb` is within 0.05 dB of the normalising gain of an audible source.
bool isNormalisedGain (const juce::AudioBuffer<float>& source, double gainDb);

// The gain the NORMALIZE button sets: back to 0 when already normalised, else the
// normalising gain.
double gainAfterNormaliseClick (const juce::AudioBuffer<float>& source, double gainDb);

// The smallest distance between START and END: 9 ms of the source in percent
// (500 ms assumed without a source).
double trimGapPercent (double sourceLengthMs);

// START moved: keeps it at least the gap before END. END moved: the same from the other side.
void constrainStartToEnd (SampleEditParams& controls, double sourceLengthMs);
void constrainEndToStart (SampleEditParams& controls, double sourceLengthMs);

// Fits attack, hold, decay and release into the trimmed length (source 500 ms when
// `sourceLengthMs` is not positive).
void fitEnvelopeToLength (SampleEditParams& controls, double sourceLengthMs, bool cymbal);

// The slider ranges for the trimmed length, with every value moved into its range.
// `fullLengthMs` not positive means no source (640 ms assumed for a cymbal, else 500).
EnvelopeRanges updateEnvelopeRanges (SampleEditParams& controls, double fullLengthMs, bool cymbal, double autoGainDb);

// REVERSE clicked: mirrors the trim and exchanges attack and release.
void reverseControls (SampleEditParams& controls);
}
