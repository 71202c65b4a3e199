#pragma once

#include <juce_core/juce_core.h>

// A lane's onset-strength envelope: one value per frame of 512/96000 s. Every new set of
// values advances the generation, so a cached drawing can tell two envelopes of the same
// length apart.
class OnsetEnvelope
{
public:
    static constexpr double frameSeconds = 512.0 / 96000.0;

    void set (const juce::Array<double>& newValues);

    const juce::Array<double>& values() const noexcept { return frames; }
    int size() const noexcept { return frames.size(); }
    bool isEmpty() const noexcept { return frames.isEmpty(); }
    // The whole envelope's maximum (at least 1e-4), or 1 when that maximum is below 0.15.
    double scale() const noexcept { return wholeScale; }
    // n x 512 / 96000 s, or 1 for an empty envelope.
    double seconds() const noexcept { return frames.isEmpty() ? 1.0 : frames.size() * frameSeconds; }
    juce::uint32 generation() const noexcept { return gen; }

    // The scale rule applied to any maximum.
    static double scaleForMaximum (double maximum) noexcept;

    // The largest value of the five frames around t, divided by scale; 0 without frames,
    // without a positive duration or with a scale of 1e-5 or less.
    float strengthAt (double t, double strengthScale, double envelopeSeconds) const noexcept;

private:
    juce::Array<double> frames;
    double wholeScale = 1.0;
    juce::uint32 gen = 0;
};
