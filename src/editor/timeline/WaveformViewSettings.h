#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// Key of the results-overview image: everything that changes what the cached image shows.
// Times compare within 1e-5 s, lengths, tempo and anchor within 1e-4, gains within 0.001,
// the rest exactly.
struct WaveformViewSettings
{
    juce::Rectangle<int> block, rulerStrip, waveformStrip;
    int displayScale100 = 0;
    int viewState = -1;
    int activeTab = -1;
    double visibleStart = -1.0, visibleEnd = -1.0;
    double thumbnailLength = -1.0;
    double tempo = -1.0;
    double gridAnchor = -999.0;
    std::array<bool, 4> stemEnabled{};
    bool dynamicMode = false;
    bool allStemsLoaded = false;
    std::array<float, 4> stemGains{};
    int beatCount = -1;
    int secondaryAnchorCount = -1;
};

bool sameWaveformViewSettings (const WaveformViewSettings& a, const WaveformViewSettings& b);

// Key of the source-waveform image.
struct SourceWaveformKey
{
    juce::Rectangle<int> waveformStrip;
    int displayScale100 = 0;
    int waveformGeneration = -1;
    int frameCount = -1;
    double visibleStart = -1.0, visibleEnd = -1.0;
    double thumbnailLength = -1.0;
    bool bandsReady = false;
    bool thumbnailLoaded = false;
};

bool sameSourceWaveformKey (const SourceWaveformKey& a, const SourceWaveformKey& b);
