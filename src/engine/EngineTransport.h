#pragma once

#include "core/InstrumentTable.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <array>
#include <atomic>
#include <functional>

// The engine's own transport: 4 stem sources, 9 drum-channel sources and the file preview,
// play and stop with a start fade, seek with a fade-out before the jump, and the loop that
// wraps on a block boundary. Setters run on the message thread. The sources' read positions
// are not safe to move while the audio thread reads them, so the audio thread holds the
// sources lock (tried once per block) while it works with them and the message thread holds
// it when it swaps or moves them; the clock the editor reads is updated every block.
class EngineTransport
{
public:
    static constexpr int numStems = kNumStems;
    static constexpr int numChannels = kNumDrumChannels;

    ~EngineTransport();

    void prepare (int blockSize, double rate);
    void release();

    // Message thread: sources.
    void attachStem (int stem, std::unique_ptr<juce::AudioFormatReader> reader);
    void attachDrum (int channel, std::unique_ptr<juce::AudioFormatReader> reader);
    void attachPreview (std::unique_ptr<juce::AudioFormatReader> reader);
    void detachStem (int stem);
    void detachDrum (int channel);
    void detachPreview();
    bool isStemLoaded (int stem) const noexcept;
    bool isDrumLoaded (int channel) const noexcept;

    // Message thread: transport. seek returns true when the sources moved at once (not
    // playing; movedNow then runs before a playing transport restarts them); a playing
    // transport fades out first and the audio thread jumps.
    void setPlaying (bool play);
    bool seek (double seconds, const std::function<void()>& movedNow = {});
    void setLoopRegion (bool enabled, double start, double end);
    void setDrumMode (bool on) { drumMode.exchange (on); }
    void reset();   // stopped, stem mode, no loop, no seek, clock at 0
    void resetClock() { clockPosition.store (0.0); }

    double getPosition() const noexcept { return clockPosition.load(); }
    bool isPlaying() const noexcept { return playing.load(); }
    bool isDrumMode() const noexcept { return drumMode.load(); }
    bool isLoopEnabled() const noexcept { return loopEnabled.load(); }
    double getLoopStart() const noexcept { return loopStart.load(); }
    double getLoopEnd() const noexcept { return loopEnd.load(); }
    bool isSeekFadePending() const noexcept { return fadeOutThenSeek.load(); }
    double getPendingSeek() const noexcept { return pendingSeek.load(); }
    float getFadeOutGain() const noexcept { return fadeOutGain.load(); }
    float getFadeInGain() const noexcept { return fadeInGain.load(); }

    juce::AudioTransportSource& stem (int i) noexcept { return stems[(size_t) i]; }
    juce::AudioTransportSource& preview() noexcept { return previewSource; }
    std::array<juce::AudioTransportSource, numChannels>& drumSources() noexcept { return drums; }
    const juce::AudioTransportSource& preview() const noexcept { return previewSource; }

    // Audio thread, in block order. beginBlock tries the sources lock (false: the sources
    // stay silent this block); the loop wrap and the fades return true when the drum
    // sources jumped (the gates then start closed); endBlock updates the clock and unlocks.
    bool beginBlock() noexcept;
    bool anyPlaying (bool drumsOnly) const noexcept;
    bool wrapLoop (bool haveSources) noexcept;
    bool applyFades (juce::AudioBuffer<float>& out, int numSamples, double rate, bool haveSources) noexcept;
    void endBlock (bool haveSources) noexcept;
    // The source that keeps time: drum channel 0 while it plays in drum mode, else stem 0.
    juce::AudioTransportSource& clockSource() noexcept;

private:
    void attach (juce::AudioTransportSource& transport, std::unique_ptr<juce::AudioFormatReaderSource>& holder,
                 std::unique_ptr<juce::AudioFormatReader> reader);
    void detach (juce::AudioTransportSource& transport, std::unique_ptr<juce::AudioFormatReaderSource>& holder);
    void startSourcesForCurrentMode();
    // Stops one source. juce::AudioTransportSource::stop waits (up to about a second) for
    // the audio thread to render the faded last block; when no block was rendered lately
    // nobody would answer, so the source is deselected and reselected at its position
    // instead, which stops it at once.
    void stopSource (juce::AudioTransportSource& transport, std::unique_ptr<juce::AudioFormatReaderSource>& holder);
    bool renderedRecently() const noexcept;
    bool moveSourcesTo (double seconds, bool drumsToo) noexcept;

    std::array<juce::AudioTransportSource, numStems> stems;
    std::array<std::unique_ptr<juce::AudioFormatReaderSource>, numStems> stemReaders;
    std::array<juce::AudioTransportSource, numChannels> drums;
    std::array<std::unique_ptr<juce::AudioFormatReaderSource>, numChannels> drumReaders;
    juce::AudioTransportSource previewSource;
    std::unique_ptr<juce::AudioFormatReaderSource> previewReader;

    juce::SpinLock sourcesLock;
    std::atomic<double> clockPosition { 0.0 };
    std::atomic<bool> playing { false };
    std::atomic<bool> loopEnabled { false };
    std::atomic<double> loopStart { 0.0 }, loopEnd { 0.0 };
    std::atomic<bool> fadeOutThenSeek { false };
    std::atomic<double> pendingSeek { -1.0 };
    std::atomic<float> fadeOutGain { 1.0f };   // written by the audio thread only
    std::atomic<float> fadeInGain { 1.0f };
    std::atomic<bool> drumMode { false };
    std::atomic<bool> fadeOutResetRequested { false };
    std::atomic<juce::uint32> lastBlockMs { 0 };   // 0: no block rendered yet
};
