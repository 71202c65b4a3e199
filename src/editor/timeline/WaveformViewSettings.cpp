/*
 * Decides whether a cached waveform image still fits, by comparing the key it was built with
 * against a new one. Pixel rectangles, flags and counts must match exactly, while times, lengths,
 * tempo and gains may differ by a small tolerance, so rounding noise alone does not count as a
 * change.
 */
#include "WaveformViewSettings.h"
#include <cmath>

namespace
{
// The bound itself counts as near. A NaN on either side makes the comparison false, so a key
// holding one matches nothing, not even itself.
bool near (double a, double b, double tolerance)
{
    return std::abs (a - b) <= tolerance;
}
}

bool sameWaveformViewSettings (const WaveformViewSettings& a, const WaveformViewSettings& b)
{
    for (size_t i = 0; i < 4; ++i)
        if (! near (a.stemGains[i], b.stemGains[i], 0.001))
            return false;
    return a.block == b.block && a.rulerStrip == b.rulerStrip && a.waveformStrip == b.waveformStrip
        && a.displayScale100 == b.displayScale100 && a.viewState == b.viewState && a.activeTab == b.activeTab
        && near (a.visibleStart, b.visibleStart, 1e-5) && near (a.visibleEnd, b.visibleEnd, 1e-5)
        && near (a.thumbnailLength, b.thumbnailLength, 1e-4) && near (a.tempo, b.tempo, 1e-4)
        && near (a.gridAnchor, b.gridAnchor, 1e-4) && a.stemEnabled == b.stemEnabled && a.dynamicMode == b.dynamicMode
        && a.allStemsLoaded == b.allStemsLoaded && a.beatCount == b.beatCount
        && a.secondaryAnchorCount == b.secondaryAnchorCount;
}

bool sameSourceWaveformKey (const SourceWaveformKey& a, const SourceWaveformKey& b)
{
    // The generation is compared exactly, so a new one mismatches even when frame count and length
    // happen to agree.
    return a.waveformStrip == b.waveformStrip && a.displayScale100 == b.displayScale100
        && a.waveformGeneration == b.waveformGeneration && a.frameCount == b.frameCount
        && near (a.visibleStart, b.visibleStart, 1e-5) && near (a.visibleEnd, b.visibleEnd, 1e-5)
        && near (a.thumbnailLength, b.thumbnailLength, 1e-4) && a.bandsReady == b.bandsReady
        && a.thumbnailLoaded == b.thumbnailLoaded;
}
