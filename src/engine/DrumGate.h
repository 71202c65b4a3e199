#pragma once

// The drum-channel gate: opens when the channel's onset envelope, looked ahead by the
// attack time, reaches the threshold, holds for the release time, and slews its gain
// with the attack and release steps. The envelope has one value per 512/96000 s frame.
class DrumGate
{
public:
    static constexpr double frameSeconds = 512.0 / 96000.0;
    static constexpr float maxAttackMs = 50.0f;   // the ATTACK control's range is 0..50 ms

    struct Settings
    {
        float threshold = 0.05f;
        float attackMs = 2.0f;
        float releaseMs = 50.0f;
    };

    // envelopeAvailable false means the envelope could not be read this block (the gate
    // then holds its state: open above 0.5). An envelope with no values keeps the gate open.
    // Multiplies left (and right when not null) by gain x panLeft / gain x panRight.
    static void process (float* left, float* right, int numSamples, double rate, double positionSeconds,
                         bool envelopeAvailable, const double* envelope, int envelopeSize, float normaliser,
                         const Settings& settings, float panLeft, float panRight, float& gain,
                         int& holdSamples) noexcept;

    // The gate's gains for samples first .. first + numSamples - 1 of a block that starts at
    // positionSeconds (rate above 0): out[i] is the gain of sample first + i. A block may be
    // taken in consecutive pieces; gain and holdSamples carry the state from one to the next.
    static void gains (float* out, int first, int numSamples, double rate, double positionSeconds,
                       bool envelopeAvailable, const double* envelope, int envelopeSize, float normaliser,
                       const Settings& settings, float& gain, int& holdSamples) noexcept;

    // The attack a setter may store: inside 0..maxAttackMs, 0 for a value that is not finite.
    static float clampAttackMs (float ms) noexcept;
    static float clampReleaseMs (float ms) noexcept;
};
