#pragma once

#include "ChannelHitMarkers.h"
#include "WaveformViewSettings.h"
#include "engine/WaveformBandFrame.h"
#include <juce_audio_utils/juce_audio_utils.h>
#include <array>
#include <optional>
#include <vector>

// What the editor's timeline block shows, gathered by its owner for one paint.
struct WaveformViewInput
{
    // Top to bottom: the 15-px block carrying the seconds ruler, the ruler strip (beat labels
    // and the playhead triangle) and the waveform strip.
    juce::Rectangle<int> block, rulerStrip, waveformStrip;
    float displayScale = 1.0f;

    int viewState = 0;
    int activeTab = 0;
    double visibleStart = 0.0, visibleEnd = 10.0;
    double playheadPos = 0.0;
    bool isPlaying = false;

    double trimStart = 0.0, trimEnd = 0.0;
    bool trimStartHovered = false, trimEndHovered = false;
    bool trimStartDragged = false, trimEndDragged = false;
    bool overviewDragging = false;

    // Drums, bass, other, vocals; before the results the dropped file is stem 0.
    std::array<juce::AudioThumbnailBase*, 4> stemThumbnails{};
    std::array<bool, 4> stemEnabled{ true, true, true, true };
    std::array<float, 4> stemVolumeDb{};

    const std::vector<WaveformBandFrame>* bands = nullptr;
    double bandsSampleRate = 0.0;
    int bandsFrameSize = 256;
    bool bandsReady = false;
    int waveformGeneration = 0;

    double tempo = 120.0;
    bool dynamicMode = false;
    std::vector<double> beatTimes, staticBeatTimes;
    double primaryAnchor = -1.0;
    int secondaryAnchorCount = 0;

    // The sample extractor's channel view.
    struct Channel
    {
        juce::String instrumentName;
        juce::AudioThumbnailBase* thumbnail = nullptr;
        std::vector<double> envelope;            // one value per 512/96000 s
        std::vector<ChannelHitMarker> markers;   // from channelHitMarkers
        std::optional<double> selectedHitTime;   // the valid selected hit's time
        double threshold = 0.5;
        double attackMs = 0.0, releaseMs = 0.0;
    } channel;

    double trackLength() const;
    const std::vector<double>& beatsInUse() const { return dynamicMode ? beatTimes : staticBeatTimes; }
};

// Paints the editor's timeline block in its three modes: the source waveform (before the
// results), the results overview (four stems and the beat grid) and the sample extractor's
// channel view. The two waveform layers are cached as images at the display's pixel scale
// and rebuilt only when their keys change; the playhead, trim shading and handles and the
// channel view are drawn afresh every time.
class WaveformView
{
public:
    void paint (juce::Graphics&, const WaveformViewInput&);

    // The extractor's timeline callback: its header band, then the channel view below it.
    void paintExtractorTimeline (juce::Graphics&, juce::Rectangle<int> timeline, WaveformViewInput input);

    int getSourceImageBuilds() const noexcept { return sourceBuilds; }
    int getResultsImageBuilds() const noexcept { return resultsBuilds; }

    static WaveformViewSettings settingsFor (const WaveformViewInput&);
    static SourceWaveformKey sourceKeyFor (const WaveformViewInput&);
    static std::array<float, 4> stemGains (const WaveformViewInput&);

    static void drawTrimHandle (juce::Graphics&, juce::Rectangle<int> strip, float x, bool isStart, bool active);

private:
    void paintSource (juce::Graphics&, const WaveformViewInput&);
    void paintResults (juce::Graphics&, const WaveformViewInput&);
    void paintChannel (juce::Graphics&, const WaveformViewInput&);

    static void paintSourceImage (juce::Graphics&, const WaveformViewInput&);
    static void paintResultsOverview (juce::Graphics&, const WaveformViewInput&);
    static void drawPlayhead (juce::Graphics&, const WaveformViewInput&);

    static juce::Image render (juce::Rectangle<int> area, float scale,
                               const std::function<void (juce::Graphics&)>& painter);

    juce::Image sourceImage;
    SourceWaveformKey sourceKey;
    juce::Image resultsImage;
    WaveformViewSettings resultsKey;
    int sourceBuilds = 0;
    int resultsBuilds = 0;
};
