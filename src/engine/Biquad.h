#pragma once

// A second-order filter section (direct form I, float state), coefficients normalised by a0.
// A fresh filter passes its input through unchanged.
class Biquad
{
public:
    void reset() noexcept;
    // Cookbook low-pass and high-pass; the frequency is kept within 10 Hz .. 0.49 x rate
    // and a rate of 0 or less counts as 44100. Both clear the state.
    void setLowPass (double sampleRate, double frequency, double q) noexcept;
    void setHighPass (double sampleRate, double frequency, double q) noexcept;

    float process (float x) noexcept
    {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        if (y < 1.0e-15f && y > -1.0e-15f)
            y = 0.0f;
        x2 = x1; x1 = x;
        y2 = y1; y1 = y;
        return y;
    }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

private:
    void design (double sampleRate, double frequency, double q, bool highPass) noexcept;
};
