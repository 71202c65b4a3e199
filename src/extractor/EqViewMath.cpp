/*
 * Maps band frequency and gain to view pixels, logarithmic across and linear down, and turns mouse
 * positions back into band settings. A drag goes from pickBand to dragBand, which inverts the
 * pixel mapping and then limits the frequency against the neighbouring bands. Separately,
 * updateSpectrum averages FFT bins into display levels. The bands and the spectrum belong to the
 * caller; nothing is remembered here between calls.
 */
#include "extractor/EqViewMath.h"
#include <algorithm>
#include <cmath>

namespace EqViewMath
{
namespace
{
    const float logMin = std::log10 (minFrequency);
    const float logSpan = std::log10 (maxFrequency) - std::log10 (minFrequency);

    float finiteOr (float v, float fallback) noexcept
    {
        return std::isfinite (v) ? v : fallback;
    }

    // Falls with the squared distance in decades: 1 at b itself, exp(-4) or about 0.018 one decade
    // away. The floor of 0.001 keeps both logarithms finite for zero or negative input.
    float bell (float a, float b) noexcept
    {
        const float d = std::log10 (std::max (a, 1.0e-3f)) - std::log10 (std::max (b, 1.0e-3f));
        return std::exp (-4.0f * d * d);
    }
}

EqBands defaultBands() noexcept
{
    return { EqBand{ 100.0f, 0.0f }, EqBand{ 1000.0f, 0.0f }, EqBand{ 8000.0f, 0.0f } };
}

float frequencyToX (float f, float width) noexcept
{
    // The negated comparison also catches a NaN width, which width <= 0 would let through.
    if (! (width > 0.0f) || ! std::isfinite (f) || f <= 0.0f)
        return 0.0f;
    return std::clamp ((std::log10 (f) - logMin) / logSpan * width, 0.0f, width);
}

float xToFrequency (float x, float width) noexcept
{
    if (! (width > 0.0f) || ! std::isfinite (x))
        return minFrequency;
    const float t = std::clamp (std::clamp (x, 0.0f, width) / width, 0.0f, 1.0f);
    // Half the width is 1.5 decades above 20 Hz, about 632 Hz.
    return std::pow (10.0f, logMin + t * logSpan);
}

float gainToY (float gainDb, float height) noexcept
{
    // +15 dB lies at y = 0, 0 dB at half the height; a gain beyond the range lands outside the
    // view.
    return (maxGainDb - finiteOr (gainDb, 0.0f)) * std::max (0.0f, height) / (2.0f * maxGainDb);
}

float yToGain (float y, float height) noexcept
{
    if (! (height > 0.0f) || ! std::isfinite (y))
        return 0.0f;
    return std::clamp (maxGainDb - y * 2.0f * maxGainDb / height, -maxGainDb, maxGainDb);
}

float constrainFrequency (const EqBands& b, int band, float f) noexcept
{
    // A non-finite request falls back to the band's present frequency, so the band stays put.
    f = finiteOr (f, b[(size_t) std::clamp (band, 0, 2)].frequency);
    switch (band)
    {
        case 0: return f < minFrequency ? minFrequency : std::min (f, b[1].frequency - minGap);
        case 1:
        {
            // With neighbours at 100 and 8000 Hz the mid band can move from 150 to 7950 Hz.
            const float lo = b[0].frequency + minGap;
            return f < lo ? lo : std::min (f, b[2].frequency - minGap);
        }
        case 2:
        {
            const float lo = b[1].frequency + minGap;
            return f < lo ? lo : std::min (f, maxFrequency);
        }
        default: return f;
    }
}

int pickBand (const EqBands& bands, float x, float y, float width, float height) noexcept
{
    if (! (width > 0.0f) || ! (height > 0.0f))
        return -1;
    for (int i = 0; i < 3; ++i)
    {
        const float dx = frequencyToX (bands[(size_t) i].frequency, width) - x;
        const float dy = gainToY (bands[(size_t) i].gainDb, height) - y;
        if (std::sqrt (dx * dx + dy * dy) < grabRadius)
            return i;
    }
    return -1;
}

bool dragBand (EqBands& bands, int band, float x, float y, float width, float height) noexcept
{
    if (band < 0 || band > 2 || ! (width > 0.0f) || ! (height > 0.0f) || ! std::isfinite (x) || ! std::isfinite (y))
        return false;
    auto& b = bands[(size_t) band];
    // The neighbours' current frequencies are the limits, so a dragged band stops at them and does
    // not push them along.
    b.frequency = constrainFrequency (bands, band, xToFrequency (x, width));
    b.gainDb = yToGain (y, height);
    return true;
}

int centreBin (int i) noexcept
{
    // The bin scale is fixed at 1024 bins for 22050 Hz: band 0 (20 Hz) gives 0.93, truncated to
    // bin 0, and band 127 (20 kHz) gives bin 928.
    const double c = std::pow (1000.0, i / 127.0) * 20.0 / 22050.0 * 1024.0;
    return std::clamp ((int) c, 0, numBins - 1);
}

int halfWidth (int i) noexcept
{
    return i <= 29 ? 1 : (i <= 79 ? 2 : 4);
}

float displayLevel (float average) noexcept
{
    const float level = average / 2048.0f;
    // -60 dB and below show as 0, -10 dB and above as 1. An average of 204.8 is -20 dB and shows
    // as 0.8.
    const float db = (level > 0.0f && std::isfinite (level)) ? std::max (-80.0f, 20.0f * std::log10 (level)) : -80.0f;
    return std::clamp ((db + 60.0f) / 50.0f, 0.0f, 1.0f);
}

bool updateSpectrum (std::array<float, numDisplayBands>& spectrum, const float* magnitudes) noexcept
{
    bool changed = false;
    if (magnitudes != nullptr)
    {
        for (int i = 0; i < numDisplayBands; ++i)
        {
            const int c = centreBin (i), h = halfWidth (i);
            double sum = 0.0;
            int count = 0;
            for (int k = c - h; k <= c + h; ++k)
                if (k >= 0 && k < numBins)
                {
                    sum += magnitudes[k];
                    ++count;
                }
            const float v = displayLevel (count > 0 ? (float) (sum / count) : 0.0f);
            if (v > spectrum[(size_t) i])
            {
                spectrum[(size_t) i] = v;
                changed = true;
            }
        }
    }
    for (auto& v : spectrum)
    {
        if (v > 0.0f)
        {
            // Runs in the same call as the rise, so a new peak of 1.0 is stored as 0.9. The snap
            // to 0 ends the decay, after which the function can return false.
            v *= 0.9f;
            if (v < 0.005f)
                v = 0.0f;
            changed = true;
        }
    }
    return changed;
}

float responseDb (const EqBands& b, float f) noexcept
{
    const auto& lo = b[0];
    const auto& mid = b[1];
    const auto& hi = b[2];
    float r = f <= lo.frequency ? lo.gainDb : lo.gainDb * bell (f, lo.frequency);
    r += mid.gainDb * bell (f, mid.frequency);
    r += f >= hi.frequency ? hi.gainDb : hi.gainDb * bell (f, hi.frequency);
    return r;
}

EqBands orderedBands (EqBands bands) noexcept
{
    const auto defaults = defaultBands();
    std::array<float, 3> f{};
    for (size_t i = 0; i < 3; ++i)
    {
        f[i] = std::clamp (finiteOr (bands[i].frequency, defaults[i].frequency), minFrequency, maxFrequency);
        bands[i].gainDb = std::clamp (finiteOr (bands[i].gainDb, 0.0f), -maxGainDb, maxGainDb);
    }
    // Only the frequencies are sorted; each gain stays with its slot.
    std::sort (f.begin(), f.end());
    // Each upper limit reserves room for the gaps still to come, which also keeps the clamp limits
    // in order. Three bands at 20000 Hz become 19900, 19950 and 20000.
    f[0] = std::clamp (f[0], minFrequency, maxFrequency - 2.0f * minGap);
    f[1] = std::clamp (f[1], f[0] + minGap, maxFrequency - minGap);
    f[2] = std::clamp (f[2], f[1] + minGap, maxFrequency);
    for (size_t i = 0; i < 3; ++i)
        bands[i].frequency = f[i];
    return bands;
}
}
