#pragma once

#include <array>

// The mappings of the EQ view: frequency and gain to pixels and back, the band-drag rules,
// the spectrum's display bands and the drawn response curve. Every function accepts a view
// of any size, also zero or negative, and returns finite values.
struct EqBand
{
    float frequency = 1000.0f;   // Hz
    float gainDb = 0.0f;
};

using EqBands = std::array<EqBand, 3>;   // low shelf, mid bell, high shelf

namespace EqViewMath
{
constexpr float minFrequency = 20.0f;
constexpr float maxFrequency = 20000.0f;
constexpr float minGap = 50.0f;
constexpr float maxGainDb = 15.0f;
constexpr int numDisplayBands = 128;
constexpr int numBins = 1024;
constexpr float grabRadius = 20.0f;

EqBands defaultBands() noexcept;

float frequencyToX (float frequency, float width) noexcept;
float xToFrequency (float x, float width) noexcept;
float gainToY (float gainDb, float height) noexcept;
float yToGain (float y, float height) noexcept;

// The frequency a dragged band takes for the mouse frequency f: inside 20 Hz..20 kHz and
// at least 50 Hz from its neighbours.
float constrainFrequency (const EqBands& bands, int band, float f) noexcept;

// The band whose handle lies within 20 px of the point (the lower band first), or -1.
int pickBand (const EqBands& bands, float x, float y, float width, float height) noexcept;

// Moves a band to the mouse; false (nothing changed) for band -1 or a view without size.
bool dragBand (EqBands& bands, int band, float x, float y, float width, float height) noexcept;

// Centre FFT bin and half-width of a display band (a log scale from 20 Hz to 20 kHz).
int centreBin (int displayBand) noexcept;
int halfWidth (int displayBand) noexcept;

// A bin average (magnitude of a 2048-point transform) as a display value 0..1.
float displayLevel (float averageMagnitude) noexcept;

// One timer tick: with magnitudes (numBins of them) the bands rise at once to new peaks;
// then every band decays by 0.9, snapping to 0 below 0.005. True when a value changed.
bool updateSpectrum (std::array<float, numDisplayBands>& spectrum, const float* magnitudes) noexcept;

// The illustrated response of the three bands at a frequency, in dB.
float responseDb (const EqBands& bands, float frequency) noexcept;

// Bands from a saved session: non-finite values take the defaults, gains are limited
// to +-15 dB and the frequencies put in ascending order inside 20 Hz..20 kHz with 50 Hz
// gaps, so a crossed or out-of-range record cannot trap the handles.
EqBands orderedBands (EqBands bands) noexcept;
}
