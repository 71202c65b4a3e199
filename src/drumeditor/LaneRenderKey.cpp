/*
 * Decides whether a lane's cached picture can stay, by comparing the key of its last drawing with
 * a fresh one. Hits and beat times are first folded into 32-bit hashes, so the comparison handles
 * plain numbers instead of arrays. A key can also be cut down to its backdrop part, and two such
 * keys go through the same comparison.
 */
#include "drumeditor/LaneRenderKey.h"
#include <cmath>

namespace
{
constexpr juce::uint32 fnvBasis = 2166136261u;
constexpr juce::uint32 fnvPrime = 16777619u;

// Folds in a whole 32-bit word per step, where textbook FNV-1a takes single bytes, so results
// compare only with hashes made by this function.
inline juce::uint32 mix (juce::uint32 h, juce::uint32 v) noexcept
{
    return (h ^ v) * fnvPrime;
}

inline juce::uint32 low32 (double v) noexcept
{
    if (! std::isfinite (v))
        return 0x7fffffffu;
    // The limit keeps llround within 64 bits; the cast then keeps the low 32, so -1 gives
    // 0xffffffff.
    return (juce::uint32) (juce::uint64) (juce::int64) std::llround (juce::jlimit (-9.0e18, 9.0e18, v));
}

inline bool near (double a, double b, double tol) noexcept
{
    // A NaN on either side makes this false, which forces a redraw.
    return std::abs (a - b) <= tol;
}
}

bool LaneRenderKey::matches (const LaneRenderKey& o) const noexcept
{
    return width == o.width && height == o.height && scalePercent == o.scalePercent
        && near (viewStart, o.viewStart, 1e-5) && near (viewEnd, o.viewEnd, 1e-5) && near (bpm, o.bpm, 1e-4)
        && near (gridOffset, o.gridOffset, 1e-5) && near (threshold, o.threshold, 1e-5) && near (attack, o.attack, 1e-4)
        && near (release, o.release, 1e-4) && near (totalLength, o.totalLength, 1e-4)
        && finishedSamples == o.finishedSamples && snapId == o.snapId && envelopeFrames == o.envelopeFrames
        && hitCount == o.hitCount && hitsHash == o.hitsHash && gridHasBeats == o.gridHasBeats
        && envelopeGeneration == o.envelopeGeneration && beatTimesHash == o.beatTimesHash
        && waveformGeneration == o.waveformGeneration;
}

LaneRenderKey LaneRenderKey::backdropInputs() const noexcept
{
    // Fields not copied keep equal defaults in both reduced keys, so they cannot cause a mismatch.
    // A new backdrop input must be copied here and compared in matches.
    LaneRenderKey k;
    k.width = width;
    k.height = height;
    k.scalePercent = scalePercent;
    k.viewStart = viewStart;
    k.viewEnd = viewEnd;
    k.bpm = bpm;
    k.gridOffset = gridOffset;
    k.totalLength = totalLength;
    k.finishedSamples = finishedSamples;
    k.snapId = snapId;
    k.gridHasBeats = gridHasBeats;
    k.beatTimesHash = beatTimesHash;
    k.waveformGeneration = waveformGeneration;
    return k;
}

juce::uint32 LaneRenderKey::hashHits (const juce::Array<LaneHit>& hits, double viewStart, double viewEnd) noexcept
{
    juce::uint32 h = fnvBasis;
    for (const auto& hit : hits)
    {
        // The negated test also skips a NaN time. A view of 10 to 20 s covers hits from 9.5 to
        // 20.5 s.
        if (! (hit.time >= viewStart - 0.5 && hit.time <= viewEnd + 0.5))
            continue;
        h = mix (h, low32 (hit.time * 10000.0));
        h = mix (h, hit.user ? 1u : 0u);
        h = mix (h, low32 (hit.grid * 10000.0));
    }
    return h;
}

juce::uint32 LaneRenderKey::hashBeatTimes (const juce::Array<double>& beats) noexcept
{
    juce::uint32 h = mix (fnvBasis, (juce::uint32) beats.size());
    for (double b : beats)
        h = mix (h, low32 (b * 1.0e6));
    return h;
}
