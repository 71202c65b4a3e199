#pragma once

#include "core/InstrumentTable.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <vector>

// Turns the band-filtered drum channels into channels of clean hits. Band filtering alone
// leaves every other drum in the band as bleed; the gate keeps the onsets that carry the
// band's own sound and silences everything else, so each kept hit starts from silence and
// rings out until the next onset of its band (or until it has died away).
namespace HitGate
{
struct Onset
{
    int attack = 0;          // first sample of the hit
    double share = 0.0;      // its band share (see bandShare)
    double relative = 0.0;   // its band share over the typical one of the channel's onsets
};

struct ChannelOnsets
{
    std::vector<int> attacks;   // every onset found in the band, ascending
    std::vector<Onset> kept;    // the band's own hits, ascending
};

// Share of the full signal's energy that the band holds over a hit's first 60 ms.
double bandShare (const juce::AudioBuffer<float>& band, const juce::AudioBuffer<float>& full, int attackSample,
                  double rate);

// Where the hit found near `seconds` starts: the first sample of the 30 ms before to the
// 30 ms after it that reaches 5 % of the hit's peak.
int attackStart (const juce::AudioBuffer<float>& band, double seconds, double rate);

// The onsets found at `seconds` moved to their attacks, and of them those whose band
// share is at least 0.3 of the typical one (the upper quartile of the band's onsets):
// onsets of other drums that only leak into the band hold far less of it.
ChannelOnsets ownHits (const juce::Array<double>& seconds, const juce::AudioBuffer<float>& band,
                       const juce::AudioBuffer<float>& full, double rate);

// Hands every hit that two channels kept within 35 ms of each other to the channel it
// belongs to. A channel gives it up when its relative share there is below a half while
// the other channel's is at least twice as large; when Kick, Snare or Hi-Hats holds at
// least half of the hit and the channel less than a tenth of that; and Toms, Open Hat,
// Ride, Clap, Crash and Shaker (whose bands overlap or contain those of Kick, Snare and
// Hi-Hats) give it up to one of those three unless their own relative share is at
// least twice as large.
void settleSharedHits (std::array<ChannelOnsets, kNumDrumChannels>& channels, double rate);

// Silences the band outside the kept hits. Each hit opens with a 2 ms fade just before
// its attack and closes with a 10 ms fade that ends 3 ms before the band's next onset
// (kept or not), or once the hit has fallen 50 dB below its peak.
void apply (juce::AudioBuffer<float>& band, const ChannelOnsets& onsets, double rate);
}
