#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include "core/InstrumentTable.h"
#include "core/PatternGrid.h"
#include "engine/AnalyserSource.h"
#include "engine/AnalyserTap.h"
#include "engine/ClickSchedule.h"
#include "engine/DrumChannelMixer.h"
#include "engine/EngineTransport.h"
#include "engine/MeterSource.h"
#include "engine/MixerEngine.h"
#include "engine/MetronomeClicks.h"
#include "engine/OutputMeters.h"
#include "engine/PatternPlayerEngine.h"
#include "engine/PatternSequencer.h"
#include "engine/PreviewVoice.h"
#include "engine/SampleEngine.h"
#include "engine/SampleStore.h"
#include "engine/TrackAudioDecoding.h"
#include "engine/TransportEngine.h"
#include "core/WorkerRegistry.h"
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <vector>

// The audio processor: owns the engine (its own transport of 4 stems, 9 drum channels and
// a file preview, the drum-channel gate, the pattern player, the metronome, the previews,
// the analyser feed and the meters) and the session text kept in the host's project.
//
// Threads: every setter runs on the message thread; processBlock runs on the audio thread
// and only reads atomics or takes what the message thread handed over (sources, requests,
// envelopes, the pattern, beats, clicks and preview buffers) by a pointer swap, without a
// lock; what it replaces is freed on the message thread. Values that the audio thread owns
// (the sources' places, seek fade, gate gain and hold) change through requests that the
// audio thread consumes at the start of its next block.
class TessikAudioProcessor : public juce::AudioProcessor,
                             public SampleEngine,
                             public TransportEngine,
                             public MixerEngine,
                             public PatternPlayerEngine,
                             public MeterSource,
                             public AnalyserSource
{
public:
    static constexpr int numStems = kNumStems;
    static constexpr int numChannels = kNumDrumChannels;
    static constexpr int numPatternSteps = 32;
    static constexpr int analyserFifoSize = AnalyserTap::fifoSize;
    static constexpr int fftSize = AnalyserTap::fftSize;
    static constexpr float defaultGateThreshold = DrumChannelMixer::defaultGateThreshold;
    static constexpr float hiHatGateThreshold = DrumChannelMixer::hiHatGateThreshold;

    using PatternGrid = ::PatternGrid;
    static_assert (PatternGrid::numRows == numChannels && PatternGrid::numSteps == numPatternSteps);

    TessikAudioProcessor();
    ~TessikAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "ZORVEL"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Loading (message thread). Each loader returns false when nothing was loaded because
    // the files could not be decoded into memory; the engine then keeps what it had.
    bool loadAudioFile (const juce::String& path);
    bool loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                    const juce::String& vocals);
    void loadDrumChannels (const juce::String& path0, const juce::String& path1, const juce::String& path2,
                           const juce::String& path3, const juce::String& path4, const juce::String& path5,
                           const juce::String& path6, const juce::String& path7, const juce::String& path8);
    void loadDrumChannels (const std::array<juce::String, numChannels>& paths);
    bool loadChannelAudio (int channel, const juce::String& path);
    // What the loaders above install once their files are decoded; audio decoded elsewhere
    // (away from the message thread) is handed over the same way.
    void installStems (TrackAudioDecoding::Stems&& stems);
    void installDrumChannels (std::array<EngineTransport::Reader, numChannels>&& readers);
    void clearChannelAudio (int channel);   // empties the channel's decoded audio
    void resetEngine();
    void clearReferenceAudio();
    void acceptSampleRateChange();

    // Decoder used by the loaders (replaceable so that a failing decode can be shown).
    std::function<bool (juce::AudioFormatReader*, juce::AudioBuffer<float>&, double)> decodeWholeFile;

    // Transport.
    void setPlaying (bool play) override;
    void stopAll() override;
    void seek (double seconds) override;
    void setLoopRegion (bool enabled, double start, double end) override;
    double getPosition() const override;
    void setDrumMode (bool on) override;

    // Preview.
    void playPreviewFile (const juce::File& file);
    void stopPreview();
    bool isPreviewPlaying() const;
    bool isPreviewBufferPlaying() const noexcept { return previewVoice.isPlaying(); }
    int getPreviewBufferPosition() const noexcept { return previewVoice.getPosition(); }
    bool doesPreviewFeedAnalyser() const noexcept { return previewVoice.feedsAnalyser(); }
    const juce::AudioBuffer<float>& getPreviewBuffer() const noexcept { return previewVoice.getBuffer(); }
    void playPreviewBuffer (const juce::AudioBuffer<float>& buffer, bool feedsAnalyser) override;
    void stopPreviewBuffer() override;   // the one-shot voice only; a file preview plays on

    // Mix, gate, tempo.
    void setStemMix (int stem, bool enabled, float gainDb, float pan) override;
    void setChannelMuteSolo (int channel, bool mute, bool solo) override;
    void setChannelGain (int channel, float linearGain) override;
    void setChannelPan (int channel, float pan) override;
    void setGateThreshold (int channel, float threshold) override;
    void setGateAttackRelease (int channel, float attackMs, float releaseMs) override;
    void setChannelEnvelope (int channel, const juce::Array<double>& values) override;
    void setBpm (double newBpm) override;

    // Pattern player.
    void setPattern (const PatternGrid& grid) override;
    void setPatternRowSample (int row, const juce::AudioBuffer<float>& buffer) override;
    void setPatternRowSamples (const std::array<juce::AudioBuffer<float>, numChannels>& buffers) override;
    void setPatternPlaying (bool on) override;
    void setPatternLength (int steps) override;
    juce::AudioBuffer<float> findSampleForChannel (const juce::StringArray& names) const;
    static const juce::StringArray& patternRowAliases (int row);
    bool isPatternPlaying() const noexcept override { return pattern.isPlaying(); }
    double getPatternPosition() const noexcept override { return pattern.getPosition(); }
    void setPatternPosition (double steps) { pattern.setPosition (steps); }
    int getPatternLength() const noexcept override { return pattern.getLength(); }
    const PatternGrid& getPatternGrid() const noexcept { return pattern.getGrid(); }
    const PatternRowPlayer& getPatternRow (int row) const noexcept { return pattern.getRow (row); }
    // The sample a pattern row plays, as last set (message thread).
    const juce::AudioBuffer<float>& getPatternRowSample (int row) const noexcept { return pattern.getRowSample (row); }

    // Metronome and clicks.
    void setMetronome (bool on, const juce::Array<double>& beatTimes, double offset) override;
    void setMetronomeVolume (float gain) override;
    void loadClickSounds (double rate);
    void triggerAuditionClick() override { clicks.triggerAudition(); }
    bool isMetronomeOn() const noexcept override { return clicks.isOn(); }
    float getMetronomeVolume() const noexcept override { return clicks.getVolume(); }
    juce::Array<double> getMetronomeBeatTimes() const { return clicks.getBeatTimes(); }
    bool isAuditionClickPending() const noexcept { return clicks.isAuditionPending(); }
    // The click sounds in use (message thread) and a way to put others in place.
    const juce::AudioBuffer<float>& getHighClick() const noexcept { return clicks.getHighClick(); }
    const juce::AudioBuffer<float>& getLowClick() const noexcept { return clicks.getLowClick(); }
    void setClickSounds (juce::AudioBuffer<float> high, juce::AudioBuffer<float> low, double rate);

    // The session's drum samples (message thread). The helpers below are its shorthands.
    // Values stored for "Hi-Hats" are stored under "Hats" too (and the other way round);
    // removing one removes both.
    SampleStore& getSampleStore() noexcept override { return sampleStore; }
    const SampleStore& getSampleStore() const noexcept override { return sampleStore; }
    double getEngineSampleRate() const noexcept override { return getSampleRate(); }
    static juce::String mirrorSampleName (const juce::String& name);
    void storeVersionSamples (const juce::String& name, const std::vector<juce::AudioBuffer<float>>& versions);
    void storeBestSample (const juce::String& name, const juce::AudioBuffer<float>& sample);
    void storeCustomV1Time (const juce::String& name, double seconds);
    void removeStoredSamples (const juce::String& name);
    void clearSampleStore();
    void keepSamplesAsOriginal();    // the originals become copies of the working maps
    void restoreOriginalSamples();   // the working maps become copies of the originals

    // Session text (message thread and the host's state calls).
    juce::String getSessionJson() const;
    void setSessionJson (const juce::String& text);
    // Copies the session text and clears the restore flag (what an editor does when it applies it).
    juce::String takeSessionForRestore();
    bool isSessionRestorePending() const noexcept { return sessionRestorePending.load(); }

    // Read-outs for the editor and tests.
    double getSessionSampleRate() const noexcept { return sessionSampleRate.load(); }
    bool isSampleRateChangePending() const noexcept { return sampleRateChanged.load(); }
    // Reports a pending rate change once: true when one was pending, which is then cleared.
    bool takeSampleRateChange() noexcept { return sampleRateChanged.exchange (false); }
    double getPreviousSampleRate() const noexcept { return previousSampleRate.load(); }
    double getNewSampleRate() const noexcept { return newSampleRate.load(); }
    double getHostSampleRate() const noexcept { return hostSampleRate.load(); }
    float getCpuLoadPercent() const noexcept override { return meters.getCpuLoadPercent(); }
    float getOutputPeakLeft() const noexcept override { return meters.getPeakLeft(); }
    float getOutputPeakRight() const noexcept override { return meters.getPeakRight(); }
    juce::int64 getLastBlockTicks() const noexcept override { return meters.getLastBlockTicks(); }
    // Puts levels on a stem meter and the output meters as the render loop would, for tests
    // of what the editor shows without running audio (stem outside 0..3: output only).
    void setMeterLevelsForTesting (int stem, float stemLevel, float outputLeft, float outputRight) noexcept
    {
        if (validStem (stem))
            stemPeak[(size_t) stem].store (stemLevel);
        meters.show (outputLeft, outputRight);
    }

    // The spectrum view's feed: a block of fftSize values (the first analyserFifoSize filled)
    // is ready when isFFTBlockReady; the view reads it and marks it taken.
    bool isFFTBlockReady() const noexcept override { return analyser.isBlockReady(); }
    const float* getFFTData() const noexcept override { return analyser.getBlock(); }
    void markFFTBlockTaken() noexcept override { analyser.markBlockTaken(); }
    // The same block and flag for a spectrum view that transforms the block in place.
    float* getFFTBlockForView() noexcept override { return analyser.blockForView(); }
    std::atomic<bool>& getFFTBlockReadyFlag() noexcept override { return analyser.readyFlag(); }
    float getGateGain (int channel) const noexcept;
    int getGateHoldSamples (int channel) const noexcept;
    float getFadeOutGain() const noexcept { return transport.getFadeOutGain(); }
    float getChannelGain (int channel) const noexcept;
    // The drum channels' mix and gate settings as last set.
    const DrumChannelMixer& getDrumMixer() const noexcept { return drumMixer; }
    bool isStemLoaded (int stem) const noexcept;
    bool isDrumChannelLoaded (int channel) const noexcept;
    double getBpm() const noexcept { return bpm.load(); }
    // Decoded audio of a drum channel (empty when none); message thread.
    const juce::AudioBuffer<float>& getChannelAudio (int channel) const override;
    // Hands over audio already decoded at the engine's rate (channel outside 0..8: ignored).
    void setChannelAudio (int channel, juce::AudioBuffer<float> audio);
    // The track folder the loaded stems and channels came from; empty when none or unknown.
    const juce::File& getLoadedTrackFolder() const noexcept { return loadedTrackFolder; }
    void setLoadedTrackFolder (const juce::File& folder) { loadedTrackFolder = folder; }
    // What a stem or drum-channel source shows: playing, position and file length.
    const SourceReadout& getStemSource (int stem) const noexcept { return transport.stemState (stem); }
    const SourceReadout& getDrumSource (int channel) const noexcept { return transport.drumState (channel); }

    // Transport, stem mix and decoded audio (the state itself is private below).
    bool isTransportPlaying() const noexcept override { return transport.isPlaying(); }
    bool isDrumMode() const noexcept override { return transport.isDrumMode(); }
    bool isLoopEnabled() const noexcept { return transport.isLoopEnabled(); }
    double getLoopStart() const noexcept { return transport.getLoopStart(); }
    double getLoopEnd() const noexcept { return transport.getLoopEnd(); }
    bool isSeekFadePending() const noexcept override { return transport.isSeekFadePending(); }
    double getPendingSeek() const noexcept { return transport.getPendingSeek(); }
    float getFadeInGain() const noexcept { return transport.getFadeInGain(); }
    bool isStemEnabled (int stem) const noexcept { return validStem (stem) && stemEnabled[(size_t) stem].load(); }
    float getStemGain (int stem) const noexcept { return validStem (stem) ? stemGain[(size_t) stem].load() : 0.0f; }
    float getStemPan (int stem) const noexcept { return validStem (stem) ? stemPan[(size_t) stem].load() : 0.0f; }
    float getStemPeak (int stem) const noexcept override
    {
        return validStem (stem) ? stemPeak[(size_t) stem].load() : 0.0f;
    }
    double getStemHeadroomDb (int stem) const noexcept override
    {
        return validStem (stem) ? stemHeadroomDb[(size_t) stem].load() : 0.0;
    }
    // Stem 0 decoded whole at the session rate (message thread; only the loaders replace it).
    const juce::AudioBuffer<float>& getReferenceAudio() const noexcept override { return referenceAudio; }
    bool isSessionRatePending() const noexcept { return sessionRatePending.load(); }
    juce::AudioFormatManager& getFormatManager() noexcept { return formatManager; }

private:
    static bool validStem (int stem) noexcept { return stem >= 0 && stem < numStems; }

    // Members (message-thread setters and the audio thread share them; see above for reading).

    // Stem mix.
    std::array<std::atomic<bool>, numStems> stemEnabled;
    std::array<std::atomic<float>, numStems> stemGain;
    std::array<std::atomic<float>, numStems> stemPan;
    std::array<std::atomic<float>, numStems> stemPeak;
    std::array<std::atomic<double>, numStems> stemHeadroomDb;

    // Decoded audio.
    juce::AudioFormatManager formatManager;
    juce::AudioBuffer<float> referenceAudio;
    std::array<juce::AudioBuffer<float>, numChannels> channelAudio;
    std::atomic<double> sessionSampleRate{ 0.0 };

    // Sample-rate change.
    std::atomic<bool> sessionRatePending{ false };
    std::atomic<bool> sampleRateChanged{ false };
    std::atomic<double> previousSampleRate{ 0.0 }, newSampleRate{ 0.0 };
    std::atomic<double> hostSampleRate{ 44100.0 };

    // Tempo and metronome.
    std::atomic<double> bpm{ 120.0 };

    // Scratch buffers (audio thread).
    juce::AudioBuffer<float> stemScratch, drumScratch, previewScratch;

    // Session.
    juce::String sessionJson;
    juce::CriticalSection sessionLock;
    std::atomic<bool> sessionRestorePending{ false };

    // The track folder the loaded stems and channels came from; empty when none or unknown.
    // Message thread only; a session restore reuses the audio only for its own folder.
    juce::File loadedTrackFolder;

    SampleStore sampleStore;

    // The engine's units, called by processBlock in this order: transport (loop wrap), stems
    // or drum channels, pattern, metronome clicks, preview voice and file preview, analyser
    // tap, transport (seek and start fades), meters.
    EngineTransport transport;
    DrumChannelMixer drumMixer;
    PatternSequencer pattern;
    MetronomeClicks clicks;
    PreviewVoice previewVoice;
    AnalyserTap analyser;
    OutputMeters meters;

    // The last processor to go cancels the running requests and stops and waits for every
    // worker of the program, so none runs on in a module that is being unloaded.
    WorkerRegistry::ProcessorScope workers{ &stopRequestWorkers };
    static void stopRequestWorkers();

    bool isPluginStateEnabled() const;
    double currentRateOr44100() const;
    void requestGateReset (bool alsoHold) noexcept;
    void ensureScratchSize (int channels, int samples);

    // Render steps (audio thread).
    void renderStems (juce::AudioBuffer<float>& out, int numSamples);
    void renderDrums (juce::AudioBuffer<float>& out, int numSamples, double rate);
    void scheduleMetronome (int numSamples, double rate, bool anyPlaying, ClickSchedule& schedule);
    void renderFilePreview (juce::AudioBuffer<float>& out, int numSamples);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessikAudioProcessor)
};
