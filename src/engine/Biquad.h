#pragma once

#include <array>

// A second-order filter section in transposed direct form II, computed in double, with
// coefficients normalised by a0. A fresh section passes its input through unchanged.
//
// process() runs the section on its own state and flushes outputs below 1e-15 to zero, so
// a long silence leaves no denormals in the state. step() is the bare recurrence on state
// that the caller keeps: Value is double or a GCC vector of doubles, which runs several
// channels through the same coefficients in lockstep.
class Biquad
{
public:
    // Cookbook low-pass and high-pass; the frequency is kept within 10 Hz .. 0.49 x rate
    // and a rate of 0 or less counts as 44100. Both clear the state.
    void setLowPass (double sampleRate, double frequency, double q) noexcept;
    void setHighPass (double sampleRate, double frequency, double q) noexcept;

    // Coefficients in the order b0, b1, b2, a0, a1, a2 (that of the framework's
    // juce::dsp::IIR::ArrayCoefficients designs), normalised here by a0.
    static Biquad fromCoefficients (const std::array<double, 6>& c) noexcept;

    void reset() noexcept;

    double process (double x) noexcept
    {
        double y = b0 * x + s1;
        if (y < 1.0e-15 && y > -1.0e-15)
            y = 0.0;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    template<typename Value>
    Value step (Value x, Value& z1, Value& z2) const noexcept
    {
        const Value y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double s1 = 0.0, s2 = 0.0;

private:
    void design (double sampleRate, double frequency, double q, bool highPass) noexcept;
};
