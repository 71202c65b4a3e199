/*
 * Plays a session as stems or as separate drum channels and mixes the pattern, clicks and previews
 * over it. Setters leave their values in atomics or in helper objects, and the audio thread picks
 * up new sources and requests at the start of a block. Each block renders stems or drums, then the
 * pattern, clicks and previews, then fades and meters; the order matters because later steps use
 * what earlier ones leave in the buffer, the clock and the click schedule. Installing stems first
 * empties the engine, so drum channels, samples and patterns have to be set after it.
 */
#include "engine/TessikAudioProcessor.h"
#include "core/AudioFileHelpers.h"
#include "engine/ClickSounds.h"
#include "engine/DrumGate.h"
#include "engine/HostStateXml.h"
#include "core/SampleNames.h"
#include "engine/SessionStateClient.h"
#include "core/AppFolders.h"
#include "cloud/CloudJobGroup.h"
#include "core/LibraryLocation.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double quarterPi = juce::MathConstants<double>::pi / 4.0;

// Maps pan -1..1 to an angle of 0..pi/2. The cosine of it drives the left channel and the sine the
// right, so the summed power stays the same across the range; pan 0 gives pi/4, where both are
// 0.7071.
float panAngle (float pan) noexcept
{
    return (float) ((pan + 1.0f) * quarterPi);
}

// Adds src into channel c of out, respecting the buffer's clear flag.
void addToChannel (juce::AudioBuffer<float>& out, int c, const float* src, int n, float gain = 1.0f)
{
    out.addFrom (c, 0, src, n, gain);
}
}

//==============================================================================
TessikAudioProcessor::TessikAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < numStems; ++i)
    {
        stemEnabled[(size_t) i].store (true);
        stemGain[(size_t) i].store (1.0f);
        stemPan[(size_t) i].store (0.0f);
        stemPeak[(size_t) i].store (0.0f);
        stemHeadroomDb[(size_t) i].store (6.0);
    }
    formatManager.registerBasicFormats();
    // loadStems and loadChannelAudio both hand this function to their decoder, so replacing it
    // changes how either of them reads a whole file.
    decodeWholeFile = [] (juce::AudioFormatReader* reader, juce::AudioBuffer<float>& buffer, double rate)
    { return readAudioFileResampled (reader, buffer, rate); };

    // No host rate is known yet, so the 0 makes loadClickSounds fall back to 44100. prepareToPlay
    // loads the clicks again if the host's rate is 1 Hz or more away from theirs.
    loadClickSounds (0.0);

    for (int i = 0; i < numStems; ++i)
    {
        stemEnabled[(size_t) i].exchange (true);
        stemGain[(size_t) i].exchange (1.0f);
    }
}

TessikAudioProcessor::~TessikAudioProcessor() = default;

// Looks only for an existing group: if none was ever created there is nothing to cancel, and
// stopping must not create one.
void TessikAudioProcessor::stopRequestWorkers()
{
    if (auto* group = CloudJobGroup::getInstanceWithoutCreating())
        group->cancelRunningAndWait (10000);
}

//==============================================================================
bool TessikAudioProcessor::isPluginStateEnabled() const
{
    // When this is false, getStateInformation and setStateInformation return at once, so a
    // standalone run neither writes nor takes host state.
    return wrapperType != wrapperType_Standalone && ! juce::JUCEApplicationBase::isStandaloneApp();
}

// JUCE reports a rate of 0 until the processor has been prepared, while decoding a channel,
// playing a buffer and preparing clicks need a usable one.
double TessikAudioProcessor::currentRateOr44100() const
{
    const auto r = getSampleRate();
    return r > 0.0 ? r : 44100.0;
}

void TessikAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    if (! clicks.hasClicks() || (sampleRate > 0.0 && std::abs (clicks.getClickRate() - sampleRate) >= 1.0))
        loadClickSounds (sampleRate);

    const double session = sessionSampleRate.load();
    const bool decoded = referenceAudio.getNumSamples() > 0;
    // exchange clears the flag while reading it, so this branch runs at most once per
    // installStems; later rates go to the comparison below.
    if (sessionRatePending.exchange (false) && sampleRate > 0.0)
    {
        // The stems were decoded before any rate was known. A first rate that differs is
        // reported like any other change instead of being taken over silently.
        if (decoded && session > 0.0 && std::abs (sampleRate - session) >= 1.0)
        {
            // Both rates are stored before the flag, so a thread that sees the flag set also finds
            // the rates that belong to it. Stems decoded at 44100 and a first host rate of 48000
            // end up here.
            previousSampleRate.store (session);
            newSampleRate.store (sampleRate);
            sampleRateChanged.store (true);
        }
        else
        {
            // With nothing decoded, or less than 1 Hz between the rates, the host's rate simply
            // becomes the session's and there is nothing to report.
            sessionSampleRate.store (sampleRate);
            sampleRateChanged.store (false);
        }
    }
    else if (session > 0.0 && sampleRate > 0.0 && std::abs (sampleRate - session) >= 1.0 && decoded)
    {
        // The session keeps its old rate until acceptSampleRateChange is called, so preparing
        // again at the new rate reports the change again.
        previousSampleRate.store (session);
        newSampleRate.store (sampleRate);
        sampleRateChanged.store (true);
    }

    const int block = juce::jmax (samplesPerBlock, 1);
    // The minimum of 2 channels by 512 samples lets processBlock take blocks somewhat larger than
    // announced without resizing on the audio thread; a request for 128 samples still gets 512.
    ensureScratchSize (juce::jmax (getTotalNumOutputChannels(), 2), juce::jmax (block, 512));

    transport.prepare (block, sampleRate > 0.0 ? sampleRate : 44100.0);

    // A rate of 0 leaves the last valid one in place, which processBlock passes to measureLoad.
    if (sampleRate > 0.0)
        hostSampleRate.store (sampleRate);
    meters.prepare();
}

// Sets exactly the size asked for, so prepareToPlay may also shrink the buffers. processBlock must
// not lose room it already has and therefore passes the larger of the old and new sizes.
void TessikAudioProcessor::ensureScratchSize (int channels, int samples)
{
    analyser.prepare (channels, samples);
    for (auto* b : { &stemScratch, &drumScratch, &previewScratch })
    {
        if (b->getNumChannels() != channels || b->getNumSamples() != samples)
        {
            // setSize may leave undefined contents in the buffer, hence the clear after it.
            b->setSize (channels, samples);
            b->clear();
        }
    }
}

void TessikAudioProcessor::releaseResources()
{
    transport.release();
}

bool TessikAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A standalone run refuses any main input; in a plugin the input is not looked at and the
    // output alone decides.
    if (wrapperType == wrapperType_Standalone && layouts.getMainInputChannels() > 0)
        return false;
    const auto& out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::stereo() || out == juce::AudioChannelSet::mono();
}

//==============================================================================
// Host state

void TessikAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (! isPluginStateEnabled())
        return;

    // The editor is asked to save before the text is read below. A host may call this from another
    // thread, where the editor must not be touched; the text stored last is then written.
    if (juce::MessageManager::existsAndIsCurrentThread())
        if (auto* client = dynamic_cast<SessionStateClient*> (getActiveEditor()))
            client->saveAppState();

    const auto text = getSessionJson();
    juce::XmlElement xml (HostStateXml::tagName);
    xml.setAttribute ("version", 1);
    // Without a session only the version is written. Reading such a state back ends in one of the
    // early returns of setStateInformation, so the current session is kept.
    if (text.isNotEmpty())
        xml.setAttribute ("session_json", text);
    copyXmlToBinary (xml, destData);
}

void TessikAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! isPluginStateEnabled() || data == nullptr || sizeInBytes <= 0)
        return;

    // Not the framework's XML parser: a state nesting many elements would exhaust its stack.
    juce::String text;
    if (const auto read = HostStateXml::readSessionJson (data, (size_t) sizeInBytes, text); read.failed())
    {
        juce::Logger::writeToLog ("Error: " + read.getErrorMessage() + "; the session is not restored");
        return;
    }
    if (text.isEmpty())
        return;

    {
        // The text and its flag change under the lock that takeSessionForRestore holds too.
        // Otherwise a state arriving in between could have its flag cleared while the older text
        // was taken.
        const juce::ScopedLock sl (sessionLock);
        sessionJson = text;
        sessionRestorePending.store (true);
    }

    // The lock is already released here, so a long restore does not hold up threads that want the
    // text. Without an editor, or on another thread, the flag stays set until
    // takeSessionForRestore is called.
    if (juce::MessageManager::existsAndIsCurrentThread())
        if (auto* client = dynamic_cast<SessionStateClient*> (getActiveEditor()))
            client->restoreAppState();
}

// The copy is made under the lock, so the caller can go on using it while another thread replaces
// the session.
juce::String TessikAudioProcessor::getSessionJson() const
{
    const juce::ScopedLock sl (sessionLock);
    return sessionJson;
}

// Leaves sessionRestorePending alone: text stored here is the state to save, not a request to
// restore it.
void TessikAudioProcessor::setSessionJson (const juce::String& text)
{
    const juce::ScopedLock sl (sessionLock);
    sessionJson = text;
}

// Clears the request and reads the text in one step; the text itself stays stored for the next
// getStateInformation.
juce::String TessikAudioProcessor::takeSessionForRestore()
{
    const juce::ScopedLock sl (sessionLock);
    sessionRestorePending.store (false);
    return sessionJson;
}

//==============================================================================
// Loading

bool TessikAudioProcessor::loadAudioFile (const juce::String& path)
{
    // The file takes the first slot, which supplies the reference audio and serves as the clock in
    // drum mode; the other three paths are empty.
    return loadStems (path, {}, {}, {});
}

bool TessikAudioProcessor::loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                                      const juce::String& vocals)
{
    // Everything that can fail happens before the engine is touched, so a file that does
    // not fit into memory leaves the previous session playable.
    TrackAudioDecoding::Stems stems;
    // Passes the host's rate as it is, 0 included, where loadChannelAudio passes the 44100
    // fallback.
    if (! TrackAudioDecoding::decodeStems (formatManager, decodeWholeFile, getSampleRate(),
                                           { drums, bass, other, vocals }, stems))
        return false;
    installStems (std::move (stems));
    return true;
}

void TessikAudioProcessor::installStems (TrackAudioDecoding::Stems&& stems)
{
    loadedTrackFolder = juce::File();   // the track loader names the folder once it is loaded
    // Has to come before the rest: it resets the headroom, reference audio and rates that are
    // filled in below, and would wipe them if it ran later.
    resetEngine();

    for (int i = 0; i < numStems; ++i)
    {
        stemHeadroomDb[(size_t) i].exchange (stems.headroomDb[(size_t) i]);
        // Only the first stem brings reference audio. If there is none, the session rate stays at
        // the 0 set by resetEngine and prepareToPlay reports no change of rate.
        if (i == 0 && stems.haveReference)
        {
            std::swap (referenceAudio, stems.reference);
            // Stems decoded without a host rate are marked here, so that the next prepareToPlay
            // compares its rate with the one they were decoded at.
            sessionRatePending.store (! (stems.hostRate > 0.0));
            sessionSampleRate.store (stems.sessionRate);
            sampleRateChanged.store (false);
        }
    }
    transport.setStems (std::move (stems.readers));   // stopped at 0, so the clock reads 0
}

void TessikAudioProcessor::loadDrumChannels (const std::array<juce::String, numChannels>& paths)
{
    // The readers are opened before the transport is touched; installDrumChannels then only has to
    // hand them over.
    installDrumChannels (TrackAudioDecoding::openDrumReaders (formatManager, paths));
}

void TessikAudioProcessor::installDrumChannels (std::array<EngineTransport::Reader, numChannels>&& readers)
{
    // The nine channels are replaced together.
    for (int i = 0; i < numStems; ++i)
        stemPeak[(size_t) i].exchange (0.0f);
    transport.setDrums (std::move (readers));
}

void TessikAudioProcessor::loadDrumChannels (const juce::String& path0, const juce::String& path1,
                                             const juce::String& path2, const juce::String& path3,
                                             const juce::String& path4, const juce::String& path5,
                                             const juce::String& path6, const juce::String& path7,
                                             const juce::String& path8)
{
    loadDrumChannels ({ path0, path1, path2, path3, path4, path5, path6, path7, path8 });
}

bool TessikAudioProcessor::loadChannelAudio (int channel, const juce::String& path)
{
    if (channel < 0 || channel >= numChannels)
        return false;
    auto& target = channelAudio[(size_t) channel];

    juce::AudioBuffer<float> decoded;
    // Decoding goes into a local buffer, so a file that fails leaves the channel's previous audio
    // in place. A cleared result counts as success and leaves the channel with no samples but its
    // channel count unchanged.
    switch (TrackAudioDecoding::decodeChannel (formatManager, decodeWholeFile, currentRateOr44100(), path, decoded))
    {
        case TrackAudioDecoding::ChannelDecode::cleared: target.setSize (target.getNumChannels(), 0); return true;
        case TrackAudioDecoding::ChannelDecode::decoded: std::swap (target, decoded); return true;
        case TrackAudioDecoding::ChannelDecode::failed: break;
    }
    return false;
}

void TessikAudioProcessor::clearChannelAudio (int channel)
{
    if (channel >= 0 && channel < numChannels)
        channelAudio[(size_t) channel].setSize (channelAudio[(size_t) channel].getNumChannels(), 0);
}

// Returns the sources, the mix, the previews, the pattern and the sample store to an empty start.
// The bpm and the session text are not touched here, so loading a track does not discard the text
// that a restore is working from.
void TessikAudioProcessor::resetEngine()
{
    transport.setStems ({});
    for (int i = 0; i < numStems; ++i)
    {
        const auto u = (size_t) i;
        stemHeadroomDb[u].exchange (6.0);
        stemEnabled[u].exchange (true);
        stemGain[u].exchange (1.0f);
        stemPan[u].exchange (0.0f);
        stemPeak[u].exchange (0.0f);
    }
    transport.setDrums ({});
    for (int i = 0; i < numChannels; ++i)
        channelAudio[(size_t) i].setSize (0, 0);
    drumMixer.reset();
    loadedTrackFolder = juce::File();

    transport.reset();

    clicks.reset();
    previewVoice.clear();
    pattern.reset();

    sampleStore.clearAll();

    referenceAudio.setSize (0, 0);
    sessionSampleRate.exchange (0.0);
    sessionRatePending.exchange (false);
    sampleRateChanged.exchange (false);
}

// Drops only the decoded reference; the transport and its sources are not touched. With the
// session rate at 0, prepareToPlay has nothing to compare and reports no change.
void TessikAudioProcessor::clearReferenceAudio()
{
    sessionSampleRate.exchange (0.0);
    sessionRatePending.exchange (false);
    sampleRateChanged.exchange (false);
    referenceAudio.setSize (0, 0);
}

// Makes the reported rate the session's, so preparing at that rate again finds no difference. The
// reference audio is not resampled here.
void TessikAudioProcessor::acceptSampleRateChange()
{
    const double rate = newSampleRate.load();
    if (rate > 0.0)
        sessionSampleRate.exchange (rate);
    sessionRatePending.exchange (false);
    sampleRateChanged.exchange (false);
}

//==============================================================================
// Transport

void TessikAudioProcessor::requestGateReset (bool alsoHold) noexcept
{
    // Only leaves a request; the audio thread carries it out in applyRequests at the start of its
    // next block that has samples.
    drumMixer.requestGateReset (alsoHold);
}

void TessikAudioProcessor::setPlaying (bool play)
{
    transport.setPlaying (play);
    // Requested on starting as well as on stopping, and for the gates alone; the request made by
    // seek includes the hold.
    requestGateReset (false);
}

// The transport, the previews and the pattern play independently of each other, so each has to be
// stopped. The metronome keeps its setting.
void TessikAudioProcessor::stopAll()
{
    setPlaying (false);
    stopPreview();
    pattern.setPlaying (false);
}

void TessikAudioProcessor::seek (double seconds)
{
    // A jump made at once leaves the gates closed and without hold; a playing transport
    // jumps on the audio thread, which resets the gates itself.
    transport.seek (seconds, [this] { requestGateReset (true); });
}

void TessikAudioProcessor::setLoopRegion (bool enabled, double start, double end)
{
    transport.setLoopRegion (enabled, start, end);
}

double TessikAudioProcessor::getPosition() const
{
    return transport.getPosition();
}

void TessikAudioProcessor::setDrumMode (bool on)
{
    transport.setDrumMode (on);
}

//==============================================================================
// Previews

void TessikAudioProcessor::playPreviewFile (const juce::File& file)
{
    // Stopping comes before opening, so a file that cannot be read leaves silence and not the
    // previous preview.
    stopPreview();
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formatManager, file));
    if (reader == nullptr)
        return;
    transport.setPreview (std::move (reader));
}

// Ends both kinds of preview, the buffer in previewVoice and the file in the transport;
// stopPreviewBuffer ends just the first.
void TessikAudioProcessor::stopPreview()
{
    previewVoice.stop();
    transport.setPreview (nullptr);
}

void TessikAudioProcessor::stopPreviewBuffer()
{
    previewVoice.stop();
}

// Tells about file previews only; a buffer started with playPreviewBuffer does not count.
bool TessikAudioProcessor::isPreviewPlaying() const
{
    return transport.previewState().isPlaying();
}

void TessikAudioProcessor::playPreviewBuffer (const juce::AudioBuffer<float>& buffer, bool feedsAnalyser)
{
    previewVoice.play (buffer, feedsAnalyser, currentRateOr44100());
}

//==============================================================================
// Mix setters

void TessikAudioProcessor::setStemMix (int stem, bool enabled, float gainDb, float pan)
{
    if (stem < 0 || stem >= numStems)
        return;
    const auto u = (size_t) stem;
    stemEnabled[u].exchange (enabled);
    // -60 dB and below become true silence, above that the gain is 10^(dB / 20): 0 dB gives 1.0
    // and -6 dB about 0.501. The pan on the next line is stored as given, and panAngle expects
    // -1..1.
    stemGain[u].exchange (gainDb <= -60.0f ? 0.0f : std::pow (10.0f, gainDb / 20.0f));
    stemPan[u].exchange (pan);
}

void TessikAudioProcessor::setChannelMuteSolo (int channel, bool mute, bool solo)
{
    drumMixer.setMuteSolo (channel, mute, solo);
}

void TessikAudioProcessor::setChannelGain (int channel, float linearGain)
{
    drumMixer.setGain (channel, linearGain);
}

void TessikAudioProcessor::setChannelPan (int channel, float pan)
{
    drumMixer.setPan (channel, pan);
}

void TessikAudioProcessor::setGateThreshold (int channel, float threshold)
{
    drumMixer.setGateThreshold (channel, threshold);
}

void TessikAudioProcessor::setGateAttackRelease (int channel, float attackMs, float releaseMs)
{
    drumMixer.setGateAttackRelease (channel, attackMs, releaseMs);
}

void TessikAudioProcessor::setChannelEnvelope (int channel, const juce::Array<double>& values)
{
    drumMixer.setEnvelope (channel, values);
}

// Ignores 0, negative and non-finite values, so the 0 with which TempoReadout and TempoControls
// say that there is no tempo to set leaves the current one running.
void TessikAudioProcessor::setBpm (double newBpm)
{
    if (std::isfinite (newBpm) && newBpm > 0.0)
        bpm.exchange (newBpm);
}

float TessikAudioProcessor::getGateGain (int channel) const noexcept
{
    return drumMixer.getGateGain (channel);
}

int TessikAudioProcessor::getGateHoldSamples (int channel) const noexcept
{
    return drumMixer.getGateHoldSamples (channel);
}

float TessikAudioProcessor::getChannelGain (int channel) const noexcept
{
    return drumMixer.getGain (channel);
}

bool TessikAudioProcessor::isStemLoaded (int stem) const noexcept
{
    return transport.isStemLoaded (stem);
}

bool TessikAudioProcessor::isDrumChannelLoaded (int channel) const noexcept
{
    return transport.isDrumLoaded (channel);
}

// Returns the live buffer, not a copy, so loading, setting or clearing the channel changes what
// the reference shows. An index out of range gets a shared empty buffer that lives as long as the
// program.
const juce::AudioBuffer<float>& TessikAudioProcessor::getChannelAudio (int channel) const
{
    static const juce::AudioBuffer<float> none;
    return channel >= 0 && channel < numChannels ? channelAudio[(size_t) channel] : none;
}

void TessikAudioProcessor::setChannelAudio (int channel, juce::AudioBuffer<float> audio)
{
    // The swap takes over the new audio without copying samples; the old audio is freed with the
    // parameter on return.
    if (channel >= 0 && channel < numChannels)
        std::swap (channelAudio[(size_t) channel], audio);
}

//==============================================================================
// Pattern player

const juce::StringArray& TessikAudioProcessor::patternRowAliases (int row)
{
    return SampleNames::patternRowAliases (row);
}

juce::AudioBuffer<float> TessikAudioProcessor::findSampleForChannel (const juce::StringArray& names) const
{
    return sampleStore.findSampleForChannel (names);
}

void TessikAudioProcessor::setPattern (const PatternGrid& grid)
{
    // The samples are looked up and copied here; the sequencer hands them to the audio thread.
    std::array<juce::AudioBuffer<float>, numChannels> samples;
    // Row r plays on channel r, and its sample is looked up by the aliases of that row. Samples
    // stored later are not seen until the pattern or its row samples are set again.
    for (int r = 0; r < numChannels; ++r)
        samples[(size_t) r] = findSampleForChannel (patternRowAliases (r));
    pattern.setPattern (grid, samples);
}

void TessikAudioProcessor::setPatternRowSample (int row, const juce::AudioBuffer<float>& buffer)
{
    // An empty buffer is ignored, so this call cannot be used to silence a row.
    if (row < 0 || row >= numChannels || buffer.getNumSamples() <= 0 || buffer.getNumChannels() <= 0)
        return;
    juce::AudioBuffer<float> copy (buffer);
    pattern.setRowSample (row, copy);
}

void TessikAudioProcessor::setPatternRowSamples (const std::array<juce::AudioBuffer<float>, numChannels>& buffers)
{
    // All rows go to the pattern in one call. Empty buffers are not copied and their entry in use
    // stays false, which tells them apart from rows that bring a sample.
    std::array<juce::AudioBuffer<float>, numChannels> copies;
    std::array<bool, numChannels> use{};
    for (int r = 0; r < numChannels; ++r)
    {
        const auto& b = buffers[(size_t) r];
        use[(size_t) r] = b.getNumSamples() > 0 && b.getNumChannels() > 0;
        if (use[(size_t) r])
            copies[(size_t) r] = b;
    }
    pattern.setRowSamples (copies, use);
}

void TessikAudioProcessor::setPatternPlaying (bool on)
{
    pattern.setPlaying (on);
}

void TessikAudioProcessor::setPatternLength (int steps)
{
    pattern.setLength (steps);
}

//==============================================================================
// Metronome and clicks

void TessikAudioProcessor::setMetronome (bool on, const juce::Array<double>& beatTimes, double offset)
{
    clicks.setMetronome (on, beatTimes, offset);
}

void TessikAudioProcessor::setMetronomeVolume (float gain)
{
    clicks.setVolume (gain);
}

void TessikAudioProcessor::setClickSounds (juce::AudioBuffer<float> high, juce::AudioBuffer<float> low, double rate)
{
    clicks.setClicks (std::move (high), std::move (low), rate);
}

void TessikAudioProcessor::loadClickSounds (double rate)
{
    // Written as a negated comparison so that NaN takes the fallback too, along with 0 and
    // negative rates.
    if (! (rate > 0.0))
        rate = currentRateOr44100();

    const auto root = LibraryLocation::getLibraryFolder();
    const auto desktop = AppFolders::desktop();
    auto high = ClickSounds::findClick (formatManager, root, desktop, true, rate);
    auto low = ClickSounds::findClick (formatManager, root, desktop, false, rate);
    // Both clicks go in together with the rate they were made for, which prepareToPlay later
    // compares with the host's.
    clicks.setClicks (std::move (high), std::move (low), rate);
}

//==============================================================================
// Sample store

juce::String TessikAudioProcessor::mirrorSampleName (const juce::String& name)
{
    return SampleNames::hatsPartnerOf (name);
}

void TessikAudioProcessor::storeVersionSamples (const juce::String& name,
                                                const std::vector<juce::AudioBuffer<float>>& versions)
{
    sampleStore.storeVersionSamples (name, versions);
}

void TessikAudioProcessor::storeBestSample (const juce::String& name, const juce::AudioBuffer<float>& sample)
{
    sampleStore.storeBestSample (name, sample);
}

void TessikAudioProcessor::storeCustomV1Time (const juce::String& name, double seconds)
{
    sampleStore.storeCustomV1Time (name, seconds);
}

void TessikAudioProcessor::removeStoredSamples (const juce::String& name)
{
    sampleStore.remove (name);
}

void TessikAudioProcessor::clearSampleStore()
{
    sampleStore.clearWorking();
}

void TessikAudioProcessor::keepSamplesAsOriginal()
{
    sampleStore.keepWorkingAsOriginal();
}

void TessikAudioProcessor::restoreOriginalSamples()
{
    sampleStore.restoreOriginal();
}

//==============================================================================
// Render loop (audio thread)

void TessikAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    // Taken before any work, so that measureLoad at the end covers the whole block.
    const auto startTicks = juce::Time::getHighResolutionTicks();

    for (auto i = getTotalNumInputChannels(); i < getTotalNumOutputChannels() && i < buffer.getNumChannels(); ++i)
        buffer.clear (i, 0, buffer.getNumSamples());

    const int numSamples = buffer.getNumSamples();
    const int outChannels = buffer.getNumChannels();
    // Returns before any request is taken up, so a gate reset or a new source waits for the next
    // block that has samples.
    if (outChannels <= 0 || numSamples <= 0)
        return;

    // What follows adds to the buffer, so it has to start silent.
    buffer.clear();
    // Reached only by a block larger than the buffers; the jmax calls keep the other dimension
    // from shrinking. With 2 x 512 prepared, a block of 1024 samples makes them 2 x 1024.
    if (outChannels > stemScratch.getNumChannels() || numSamples > stemScratch.getNumSamples())
        ensureScratchSize (juce::jmax (outChannels, stemScratch.getNumChannels(), 2),
                           juce::jmax (numSamples, stemScratch.getNumSamples(), 512));
    analyser.beginBlock();
    drumMixer.applyRequests();

    // The newest sources and requests of the message thread; nothing here waits for it.
    transport.beginBlock();

    // Read once, after beginBlock has taken up new requests, and kept for the block, so wrapping,
    // gates and rendering agree on one mode.
    const bool drums = transport.isDrumMode();
    const double sampleRate = getSampleRate();
    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    // Also read once: the pattern, the scheduling and the click rendering must see the same
    // setting even if it is switched during the block.
    const bool metronome = clicks.isOn();

    bool anyPlaying = transport.anyPlaying (drums);

    // After a wrap the audio continues from another place, so the gates must not carry their state
    // across. anyPlaying was read before the wrap and is set here so that the metronome is
    // scheduled for this block too.
    if (transport.wrapLoop())
    {
        if (drums)
            drumMixer.resetGates();
        anyPlaying = true;
    }

    if (drums)
        renderDrums (buffer, numSamples, rate);
    else
        renderStems (buffer, numSamples);

    // The pattern and the metronome both get this schedule before clicks.render reads it, so
    // neither may move below that call.
    ClickSchedule schedule;
    pattern.render (buffer, numSamples, rate, bpm.load(), metronome, schedule);

    if (metronome)
        scheduleMetronome (numSamples, rate, anyPlaying, schedule);

    clicks.render (buffer, numSamples, metronome, schedule);
    // Both previews come before analyser.render because they can add to its input.
    previewVoice.render (buffer, numSamples, analyser.input());
    renderFilePreview (buffer, numSamples);
    analyser.render (numSamples, outChannels);
    // Gets the complete mix, with clicks and previews in it. A true result resets the gates after
    // this block's drums are done, so the next block starts with fresh ones.
    if (transport.applyFades (buffer, numSamples, rate))
        drumMixer.resetGates();
    transport.endBlock();

    // Comes after the fades so that the meters show what is really put out.
    meters.render (buffer, numSamples);
    meters.measureLoad (startTicks, juce::Time::getHighResolutionTicks(), numSamples, hostSampleRate.load());
}

void TessikAudioProcessor::renderStems (juce::AudioBuffer<float>& out, int numSamples)
{
    const int outChannels = out.getNumChannels();
    for (int i = 0; i < numStems; ++i)
    {
        const auto u = (size_t) i;
        stemScratch.clear();
        // Stems are read even when disabled, so a muted one keeps moving with the others and is in
        // time when it is enabled again.
        if (transport.isStemSounding (i))   // a stopped stem reads as silence
        {
            juce::AudioSourceChannelInfo info (&stemScratch, 0, numSamples);
            transport.stem (i).getNextAudioBlock (info);
        }

        if (! stemEnabled[u].load())
        {
            stemPeak[u].store (0.0f);
            continue;
        }

        const float angle = panAngle (stemPan[u].load());
        const float gain = stemGain[u].load();
        float meter = 0.0f;
        for (int c = 0; c < outChannels; ++c)
        {
            // The factor 1.4142135 (root of 2) brings the centre back to unity: 0.7071 * 1.4142 =
            // 1. Hard left gives 1.414 on the left and 0 on the right, before the stem's own gain.
            const float factor = (c == 0 ? std::cos (angle) : std::sin (angle)) * 1.4142135f * gain;
            const int sc = juce::jmin (c, stemScratch.getNumChannels() - 1);
            addToChannel (out, c, stemScratch.getReadPointer (sc), numSamples, factor);
            // Measured after gain and pan, and the louder channel counts, so the stem's meter
            // follows its share of the mix.
            meter = juce::jmax (meter, stemScratch.getMagnitude (sc, 0, numSamples) * factor);
        }
        stemPeak[u].store (meter);
    }
}

void TessikAudioProcessor::renderDrums (juce::AudioBuffer<float>& out, int numSamples, double rate)
{
    // Stem 0 keeps running as the clock.
    stemScratch.clear();
    if (transport.isStemSounding (0))
    {
        // The samples read here are thrown away; the read only moves stem 0 forward, which keeps
        // the clock running for the metronome.
        juce::AudioSourceChannelInfo info (&stemScratch, 0, numSamples);
        transport.stem (0).getNextAudioBlock (info);
    }
    // No stem is heard in drum mode, so their meters must not keep the values of the last stem
    // block.
    for (int i = 0; i < numStems; ++i)
        stemPeak[(size_t) i].store (0.0f);

    std::array<DrumChannelMixer::ChannelSource, numChannels> channels;
    for (int i = 0; i < numChannels; ++i)
        channels[(size_t) i] = { transport.isDrumSounding (i), transport.drumFileChannels (i) };
    // The mixer reads the drum sources itself; the table tells it, for each channel, whether it
    // sounds and how many channels its file has.
    drumMixer.render (out, drumScratch, transport.drumSources(), channels, numSamples, rate);
}

void TessikAudioProcessor::scheduleMetronome (int numSamples, double rate, bool anyPlaying, ClickSchedule& schedule)
{
    if (! anyPlaying)
        return;
    // The sources have been rendered by now, so the clock stands at the end of the block and the
    // start is worked out backwards. At 48000 Hz, 512 samples last 0.01067 s, so a clock of 2.0 s
    // means a block from 1.98933 s. Called before rendering, this would place the clicks one block
    // early.
    const double end = transport.getClockSeconds();
    const double start = juce::jmax (end - numSamples / rate, 0.0);
    clicks.schedule (schedule, start, end, rate, numSamples, bpm.load());
}

void TessikAudioProcessor::renderFilePreview (juce::AudioBuffer<float>& out, int numSamples)
{
    if (! transport.isPreviewSounding())
        return;
    auto& previewSource = transport.preview();
    previewScratch.clear();
    juce::AudioSourceChannelInfo info (&previewScratch, 0, numSamples);
    previewSource.getNextAudioBlock (info);
    for (int c = 0; c < out.getNumChannels(); ++c)
    {
        // An output channel beyond the scratch buffer's last repeats that last one.
        const int sc = juce::jmin (c, previewScratch.getNumChannels() - 1);
        addToChannel (out, c, previewScratch.getReadPointer (sc), numSamples);
        // The analyser gets the same preview audio as the output; output channels that it has no
        // room for are left out.
        if (c < analyser.input().getNumChannels())
            analyser.input().addFrom (c, 0, previewScratch, sc, 0, numSamples);
    }
}

// The entry point that JUCE's plugin and standalone wrappers call to create the processor; the
// caller owns the object returned.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessikAudioProcessor();
}
