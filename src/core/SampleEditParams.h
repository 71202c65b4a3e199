#pragma once

#include <juce_core/juce_core.h>

// One pad version's one-shot edit settings. The field names are also the keys under which
// the pad store is saved, in this order. A default-constructed record holds the defaults.
struct SampleEditParams
{
    double start = 0.0;         // trim start, percent of the source length
    double length = 100.0;      // trim END position (not a length), percent of the source length
    double gain = 0.0;          // dB
    double pan = 0.0;           // -100 (left) .. +100 (right)
    double delay = 0.0;         // envelope delay, ms
    double attack = 0.5;        // ms
    double hold = 100.0;        // ms
    double decay = 5.0;         // ms
    double sustain = 70.0;      // percent
    double release = 10.0;      // ms
    double pitch = 0.0;         // semitones
    double fine = 0.0;          // cents
    double drive = 0.0;         // percent
    double punch = 0.0;         // percent
    double tone = 0.0;          // -50 (dark) .. +50 (bright)
    double width = 50.0;        // percent, 50 = unchanged
    float eqLowFreq = 100.0f;   // Hz
    float eqLowGain = 0.0f;     // dB
    float eqMidFreq = 1000.0f;
    float eqMidGain = 0.0f;
    float eqHighFreq = 8000.0f;
    float eqHighGain = 0.0f;
    bool reverse = false;
    bool normalize = false;   // only the NORMALIZE toggle's state; the gain it sets is in `gain`

    // The 24 keys in saved order.
    static const juce::StringArray& keys();

    // An object with the 24 keys in order.
    juce::var toVar() const;

    // Reads a saved object; keys that are missing or not numbers (booleans for the two
    // toggles) keep the value of `fallback`, so an older or damaged session still loads.
    // Numbers read are clamped to the range of the control that sets them.
    static SampleEditParams fromVar (const juce::var& value, const SampleEditParams& fallback);
    static SampleEditParams fromVar (const juce::var& value);

    bool operator== (const SampleEditParams& other) const noexcept;
    bool operator!= (const SampleEditParams& other) const noexcept { return ! (*this == other); }
};
