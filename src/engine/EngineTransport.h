#pragma once

#include "core/InstrumentTable.h"
#include "engine/AudioHandover.h"
#include "engine/SourceReadout.h"
#include "engine/SourceSet.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

// The engine's own transport: 4 stem sources, 9 drum-channel sources and the file preview,
// play and stop with a start fade, seek with a fade-out before the jump, and the loop that
// wraps on a block boundary.
//
// Threads: setters run on the message thread and never wait for the audio thread. The
// sources belong to the audio thread. The message thread hands it "orders" through an
// AudioHandover: the three source sets (each built and prepared on the message thread, see
// SourceSet) and the latest start/stop and jump requests, numbered by a serial. The audio
// thread takes the newest orders at the start of a block, carries the place of files that a
// rebuilt set shares with the old one, applies the requests that are new to it, and after
// the block publishes every source's state to its SourceReadout; replaced orders and sets
// are freed on the message thread. A request applies only to sets handed over before it, so
// a file attached after a start stands stopped, as it would had the audio thread taken the
// two one by one.
class EngineTransport
{
public:
    static constexpr int numStems = kNumStems;
    static constexpr int numChannels = kNumDrumChannels;
    using Reader = std::unique_ptr<juce::AudioFormatReader>;

    EngineTransport();
    ~EngineTransport();

    // Message thread (the host calls them while no block runs; they would be safe anyway).
    void prepare (int blockSize, double rate);
    void release();

    // Message thread: sources. Each call replaces the whole group (a null reader: no file);
    // new stems and drum channels stand stopped at 0, a new preview plays at once.
    void setStems (std::array<Reader, numStems> readers);
    void setDrums (std::array<Reader, numChannels> readers);
    void setPreview (Reader reader);   // null: the preview stops and its file is let go
    bool isStemLoaded (int stem) const noexcept;
    bool isDrumLoaded (int channel) const noexcept;
    bool isPreviewLoaded() const noexcept { return orders.preview != nullptr; }

    // Message thread: transport. seek returns true when the sources moved at once (no source
    // playing; movedNow then runs before a playing transport restarts them); a playing
    // transport fades out first and the audio thread jumps.
    void setPlaying (bool play);
    bool seek (double seconds, const std::function<void()>& movedNow = {});
    void setLoopRegion (bool enabled, double start, double end);
    void setDrumMode (bool on) { drumMode.exchange (on); }
    void reset();   // stopped, stem mode, no loop, no seek

    // Read-outs (any thread). The clock is stem 0's position.
    double getPosition() const noexcept { return stemReadouts[0].getCurrentPosition(); }
    bool isPlaying() const noexcept { return playing.load(); }
    bool isDrumMode() const noexcept { return drumMode.load(); }
    bool isLoopEnabled() const noexcept { return loopEnabled.load(); }
    double getLoopStart() const noexcept { return loopStart.load(); }
    double getLoopEnd() const noexcept { return loopEnd.load(); }
    bool isSeekFadePending() const noexcept { return fadeOutThenSeek.load(); }
    double getPendingSeek() const noexcept { return pendingSeek.load(); }
    float getFadeOutGain() const noexcept { return fadeOutGain.load(); }
    float getFadeInGain() const noexcept { return fadeInGain.load(); }
    const SourceReadout& stemState (int i) const noexcept
    {
        return stemReadouts[(size_t) juce::jlimit (0, numStems - 1, i)];
    }
    const SourceReadout& drumState (int i) const noexcept
    {
        return drumReadouts[(size_t) juce::jlimit (0, numChannels - 1, i)];
    }
    const SourceReadout& previewState() const noexcept { return previewReadout; }

    // Audio thread, in block order. beginBlock takes the newest orders; the loop wrap and the
    // fades return true when the drum sources jumped (the gates then start closed); endBlock
    // publishes the sources' state.
    void beginBlock() noexcept;
    bool anyPlaying (bool drumsOnly) const noexcept;
    bool wrapLoop() noexcept;
    bool applyFades (juce::AudioBuffer<float>& out, int numSamples, double rate) noexcept;
    void endBlock() noexcept;
    // The sources of this block.
    juce::AudioTransportSource& stem (int i) noexcept { return stems->transport ((size_t) i); }
    bool isStemSounding (int i) const noexcept { return stems->isSounding ((size_t) i); }
    std::array<juce::AudioTransportSource, numChannels>& drumSources() noexcept { return drums->transports(); }
    bool isDrumSounding (int i) const noexcept { return drums->isSounding ((size_t) i); }
    int drumFileChannels (int i) const noexcept { return drums->fileChannels ((size_t) i); }
    juce::AudioTransportSource& preview() noexcept { return previewSet->transport (0); }
    bool isPreviewSounding() const noexcept { return previewSet->isSounding (0); }
    // The clock the metronome follows: drum channel 0 while it plays in drum mode, else stem 0.
    double getClockSeconds() const noexcept;

private:
    using StemSet = SourceSet<numStems>;
    using DrumSet = SourceSet<numChannels>;
    using PreviewSet = SourceSet<1>;

    // Immutable once sent.
    struct Orders
    {
        std::shared_ptr<StemSet> stems;
        std::shared_ptr<DrumSet> drums;
        std::shared_ptr<PreviewSet> preview;
        juce::uint64 serial = 0;
        juce::uint64 runSerial = 0;    // the latest start or stop
        juce::uint32 runMask = 0;      // bits 0-3 stems, 4-12 drum channels: what runs after it
        juce::uint64 moveSerial = 0;   // the latest jump made at once
        double moveTo = 0.0;
    };
    static constexpr int drumBit = numStems;

    // Message thread.
    juce::uint64 nextSerial() noexcept { return orders.serial + 1; }
    void send();
    void requestRun (juce::uint32 mask);
    juce::uint32 runMaskForMode() const noexcept;
    bool anySourcePlaying() const noexcept;

    // Audio thread.
    void takeOver (const Orders& next) noexcept;
    void apply (const Orders& o) noexcept;
    bool moveSourcesTo (double seconds, bool drumsToo) noexcept;

    // Message thread: what was last sent, the block size and rate the sets are built for.
    Orders orders;
    int preparedBlockSize = 512;
    double preparedRate = 0.0;

    AudioHandover<Orders> handover;

    // Audio thread: the sets in use (the empty ones until the first orders arrive) and the
    // requests already applied.
    StemSet noStems;
    DrumSet noDrums;
    PreviewSet noPreview;
    StemSet* stems = &noStems;
    DrumSet* drums = &noDrums;
    PreviewSet* previewSet = &noPreview;
    juce::uint64 takenSerial = 0, appliedRun = 0, appliedMove = 0;

    std::array<SourceReadout, numStems> stemReadouts;
    std::array<SourceReadout, numChannels> drumReadouts;
    SourceReadout previewReadout;

    std::atomic<bool> playing{ false };
    std::atomic<bool> loopEnabled{ false };
    std::atomic<double> loopStart{ 0.0 }, loopEnd{ 0.0 };
    std::atomic<bool> fadeOutThenSeek{ false };
    std::atomic<double> pendingSeek{ -1.0 };
    std::atomic<float> fadeOutGain{ 1.0f };   // written by the audio thread only
    std::atomic<float> fadeInGain{ 1.0f };
    std::atomic<bool> drumMode{ false };
    std::atomic<bool> fadeOutResetRequested{ false };
};
