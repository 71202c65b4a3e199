#pragma once

#include "extractor/HitCandidate.h"
#include <vector>

// Building the sample versions of one group of hits. The windows are cut from channel 0 of
// the source: preMs before each hit to postMs after it; positions outside the source read 0.

// Pearson correlation of two arrays, in -1..1; 0 when either is constant.
float pearsonCorrelation (const float* a, const float* b, int count);

// "V1 - RAW": the real hit of the group whose window correlates best with the group's mean
// window, copied from every channel of the source with a 5 ms end ramp. Writes the chosen
// hit's time to chosenTime; returns an empty buffer (and leaves chosenTime alone) when the
// window is empty or the group has no valid member.
juce::AudioBuffer<float> pickRepresentativeHit (const juce::AudioBuffer<float>& source, const std::vector<int>& group,
                                                const std::vector<HitCandidate>& hits, double sr, double preMs,
                                                double postMs, double& chosenTime);

// Versions 2 to 4: the group's peak-normalised windows aligned to the most typical one by
// cross-correlation (FFT over +-30 ms, then refined over the first 20 ms after the hit),
// the best-matching three quarters averaged with their body loudness as weights, then
// peak-normalised with a 5 ms end ramp. One channel; empty when nothing can be built.
juce::AudioBuffer<float> reconstructGroupSample (const juce::AudioBuffer<float>& source, const std::vector<int>& group,
                                                 const std::vector<HitCandidate>& hits, double sr, double preMs,
                                                 double postMs);
