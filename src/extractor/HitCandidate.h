#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// One hit of an instrument prepared for grouping.
struct HitCandidate
{
    static constexpr int numFeatures = 18;

    double time = 0.0;             // seconds from the track start
    std::vector<float> features;   // attack, body spectrum and tail shape (see extractHitFeatures)
    float bodyRms = 0.0f;          // loudness of the 100 ms body; the hit's weight, not a feature
    int group = 0;                 // set by clusterHits
    int level = 0;                 // 1 soft, 2 medium, 3 loud within its group; set by clusterHits
};

// Describes every hit with enough audio after it: features 0-1 from the 20 ms attack
// (5 x zero-crossing rate, 2 x RMS), 2-14 the 13 cepstral coefficients of the 100 ms body,
// 15 its spectral centroid in kHz, 16-17 from the 300 ms tail (4 x RMS, 85 % roll-off in kHz).
// Channel 0 of channelAudio is analysed; the windows start preMs before each hit.
std::vector<HitCandidate> extractHitFeatures (const juce::AudioBuffer<float>& channelAudio,
                                              const std::vector<double>& hitTimes, double sr, double preMs);

// Root mean square, accumulated in double; 0 for no samples.
float computeRms (const float* samples, int count);

// Sign changes (zero counts as positive) divided by count; 0 for fewer than 2 samples.
float zeroCrossingRate (const float* samples, int count);

// Magnitudes of bins 0..N/2-1 of the Hann-windowed (mean 1) first N = 2^order samples,
// zero-padded when there are fewer.
std::vector<float> magnitudeSpectrum (const float* samples, int count, int order);

// bands triangular filters on the mel scale, each of fftSize/2 weights.
std::vector<std::vector<float>> melFilterBank (int bands, int fftSize, double sr);

// count cepstral coefficients of a magnitude spectrum, over a 40-band mel filter bank.
std::vector<float> computeMfcc (const std::vector<float>& magnitudes, double sr, int count);
std::vector<float> computeMfcc (const std::vector<float>& magnitudes, const std::vector<std::vector<float>>& filterBank,
                                int count);
