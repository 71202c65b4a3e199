#pragma once

#include "library/export/DrumMidiExport.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>
#include <vector>

// The sample extractor's best one-shots as WAV files: every instrument's versions into a
// folder, one version as a single drag file, and the slice under the Hit Inspector.
namespace BestSampleExport
{
// One pad: its label and the render of one of its four versions (an empty buffer when
// the version has nothing to render).
struct Pad
{
    juce::String label;
    std::function<juce::AudioBuffer<float> (int version)> render;
};

struct Format
{
    double sampleRate = 44100.0;   // the processor's rate (44100 when not positive)
    int bits = 24;
};

const juce::StringArray& versionNames();        // "V1 - RAW" ... "V4 - Reconstruct C"
const juce::StringArray& shortVersionNames();   // "RAW" ... "Reconstruct C"

// "Kick", "Snare", "Clap", "Open Hat", "Hats", "Shaker", "Toms", "Crash", "Ride", or
// empty when the label names none (tested in that order, ignoring case).
juce::String instrumentForLabel (const juce::String& label);

// Every pad but pad 7 and shakers, the first pad of each instrument only, versions
// below versionCount(instrument) (4 when not set, at most 4), as
// <target>/<instrument>/<version name>.wav. Empty renders are skipped.
DrumMidiExport::WriteResult writeBestSamples (const juce::File& target, const std::vector<Pad>& pads,
                                              const std::function<int (const juce::String&)>& versionCount,
                                              Format format);

// <INSTRUMENT>_V<g+1>_-_<label>.wav; a label naming no instrument gives its first word.
juce::String dragFileName (const juce::String& padLabel, int version);

// samples [s, e) of a hit of n samples for the inspector's in and out handles (0..1).
juce::Range<int> hitRange (int numSamples, double inHandle, double outHandle);

// <label>_<mm>m_<ss>s_<mmm>ms.wav for the hit's time in seconds.
juce::String hitFileName (const juce::String& label, double seconds);
}
