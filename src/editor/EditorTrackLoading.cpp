// Opening a track folder of the library as the current session, and a source file for a
// new analysis. The headless half (reading, decoding, the analysis values) is TrackFolder;
// here the editor's views, thumbnails, lanes and the sample extractor follow it.
#include "editor/TessikAudioProcessorEditor.h"
#include "core/RegularFileInputSource.h"
#include "core/MessagePoster.h"
#include "core/WorkerRegistry.h"
#include "editor/TrackOpenJob.h"
#include "editor/TrackOpeningIndicator.h"
#include "engine/LocalOnsets.h"
#include "engine/ProcessorTrackEngine.h"
#include "engine/ScopedApplyingState.h"
#include "engine/TrackFolder.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "extractor/ui/SampleExtractorController.h"
#include "library/LibraryBpmWriter.h"
#include "core/LibraryLocation.h"
#include "library/RecentTracks.h"
#include "library/SongNames.h"

namespace
{
void warnCannotLoad (DialogService& dialogs, const juce::String& title, const juce::String& message)
{
    MessageBoxRequest request;
    request.icon = MessageBoxRequest::Icon::warning;
    request.title = title;
    request.message = message;
    request.buttons = { "OK" };
    dialogs.show (request, [] (int) {});
}
}

juce::File TessikAudioProcessorEditor::libraryRoot() const
{
    return LibraryLocation::getLibraryFolder();
}

namespace
{
// The processor as it stands: its audio is already this folder's, so nothing is decoded again.
class LoadedTrackEngine : public ProcessorTrackEngine
{
public:
    using ProcessorTrackEngine::ProcessorTrackEngine;
    bool loadStems (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override
    {
        return true;
    }
    void loadDrumChannels (const juce::StringArray&) override {}
    bool loadChannelAudio (int, const juce::String&) override { return true; }
};
}

bool TessikAudioProcessorEditor::loadTrackFolder (const juce::File& trackFolder, bool withUserEdits,
                                                  bool reuseEngineAudio)
{
    // A load that finishes here replaces any open still on its way.
    cancelTrackOpen();

    // Nothing of the current session is touched before the folder is known to parse.
    const auto read = TrackFolder::read (trackFolder, libraryRoot());
    if (! read.ok)
    {
        warnCannotLoad (services.dialogs, read.errorTitle, read.errorMessage);
        return false;
    }

    const ScopedApplyingState applying (model.isApplyingState);
    stopForTrackChange();

    const auto& contents = read.contents;
    ProcessorTrackEngine decodingEngine (audioProcessor);
    LoadedTrackEngine loadedEngine (audioProcessor);
    auto& engine = reuseEngineAudio ? static_cast<ProcessorTrackEngine&> (loadedEngine) : decodingEngine;
    if (! TrackFolder::apply (contents, model.analysis, engine))
    {
        warnCannotLoad (services.dialogs, TrackFolder::errorTitle, TrackFolder::audioFailedMessage);
        return false;
    }

    // What the analysis lacks comes from the decoded channels.
    deriveLocalOnsets (model.analysis, engine);
    finishTrackLoad (trackFolder, contents, engine, withUserEdits, nullptr);
    return true;
}

void TessikAudioProcessorEditor::openTrackFolder (const juce::File& trackFolder, bool withUserEdits)
{
    TrackOpenJob::Inputs in;
    in.trackFolder = trackFolder;
    in.libraryRoot = libraryRoot();
    in.analysis = model.analysis;
    in.hostRate = audioProcessor.getSampleRate();
    in.decode = audioProcessor.decodeWholeFile;

    const auto generation = trackOpenToken->advance();
    if (trackOpeningIndicator == nullptr)
    {
        trackOpeningIndicator = std::make_unique<TrackOpeningIndicator> (services);
        addChildComponent (*trackOpeningIndicator);
        // Over the screens, under the overlays and the flyout.
        if (overlays != nullptr)
            trackOpeningIndicator->toBehind (overlays.get());
    }
    trackOpeningIndicator->setBounds (getLocalBounds());
    trackOpeningIndicator->showFor (cleanSongName (trackFolder.getParentDirectory().getFileName()));

    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    auto token = trackOpenToken;
    const bool started = WorkerRegistry::instance().launch (
        [in, token, generation, weak, withUserEdits] (const std::atomic<bool>& cancelled)
        {
            auto track = TrackOpenJob::prepare (in, StopCondition (cancelled, token, generation));
            // Only the newest open of a living editor is applied; an older one is dropped here.
            MessagePoster::post (token, generation,
                                 [weak, track, withUserEdits]
                                 {
                                     if (weak != nullptr)
                                         weak->applyOpenedTrack (*track, withUserEdits);
                                 });
        });
    if (! started)
    {
        // No thread to spare: the track opens here and now.
        loadTrackFolder (trackFolder, withUserEdits);
    }
}

bool TessikAudioProcessorEditor::isOpeningTrack() const noexcept
{
    return trackOpeningIndicator != nullptr && trackOpeningIndicator->isCardShown();
}

void TessikAudioProcessorEditor::cancelTrackOpen()
{
    trackOpenToken->advance();
    if (trackOpeningIndicator != nullptr)
        trackOpeningIndicator->hideCard();
}

void TessikAudioProcessorEditor::applyOpenedTrack (PreparedTrack& track, bool withUserEdits)
{
    if (trackOpeningIndicator != nullptr)
        trackOpeningIndicator->hideCard();

    if (! track.ok)
    {
        // The session stays as it was: nothing of the track has reached it.
        warnCannotLoad (services.dialogs, track.errorTitle, track.errorMessage);
        return;
    }
    // An analysis started while the track was opening is the later choice.
    if (isAnalysisRunning())
        return;
    // Audio decoded for a rate the engine no longer runs at is decoded again.
    if (track.engine->getHostRate() != audioProcessor.getSampleRate())
    {
        loadTrackFolder (track.trackFolder, withUserEdits);
        return;
    }

    const ScopedApplyingState applying (model.isApplyingState);
    stopForTrackChange();
    track.engine->installInto (audioProcessor);
    model.analysis = std::move (track.analysis);
    ProcessorTrackEngine engine (audioProcessor);
    finishTrackLoad (track.trackFolder, track.contents, engine, withUserEdits, &track);
}

void TessikAudioProcessorEditor::stopForTrackChange()
{
    // A running analysis belongs to the session that is being replaced.
    if (isAnalysisRunning())
        cancelAnalysis();
    if (regionPreview.active)
        endRegionAudition();

    // Playback and previews stop before the engine's sources change.
    audioProcessor.stopPreview();
    transportBar->playButton().setToggleState (false, juce::dontSendNotification);
    audioProcessor.setPlaying (false);
    summaryView->patternPlayButton().setToggleState (false, juce::dontSendNotification);
    audioProcessor.setPatternPlaying (false);
    transportBar->loopButton().setToggleState (false, juce::dontSendNotification);
}

void TessikAudioProcessorEditor::finishTrackLoad (const juce::File& trackFolder, const TrackFolder::Contents& contents,
                                                  TrackEngine& engine, bool withUserEdits,
                                                  const PreparedTrack* prepared)
{
    // The previous session's views.
    model.timeline.trimStart = model.timeline.trimEnd = model.timeline.visibleStart = model.timeline.visibleEnd = 0.0;
    model.trimRestoredFromSession = false;
    model.timeline.playheadPos = 0.0;
    model.track.projectFolder = trackFolder;
    model.track.loadedFile = juce::File();
    model.track.trackTitle = {};
    model.track.trackArtist = "Unknown Artist";
    model.track.trackAlbum = {};
    surface.waveformOverview.invalidate();
    surface.tabViews.reset();
    surface.trimEditedByUser = false;
    patternSummary.summaryGrid.clear();
    patternSummary.gridEdited = false;
    for (auto& t : stemThumbnails)
        t->clear();
    for (auto& t : drumThumbnails)
        t->clear();
    model.userEdits = UserEdits();

    RecentTracks::addToRecent (RecentTracks::getRecentFile(), trackFolder);

    // Stems and drum channels into the thumbnails; the faders back to unity and centre.
    const auto& stems = model.analysis.stemPaths;
    // A track opened on a worker brings its thumbnails; otherwise they read their files.
    const auto fillThumbnail =
        [prepared] (juce::AudioThumbnail& thumbnail, const juce::MemoryBlock& built, const juce::File& file)
    {
        if (prepared == nullptr)
        {
            thumbnail.setSource (new RegularFileInputSource (file));
            return;
        }
        if (built.isEmpty())
            return;
        juce::MemoryInputStream in (built, false);
        thumbnail.loadFrom (in);
    };
    for (int i = 0; i < TessikAudioProcessor::numStems; ++i)
    {
        const juce::File f (i < stems.size() ? stems[i] : juce::String());
        if (stems[i].isNotEmpty() && f.existsAsFile())
        {
            fillThumbnail (*stemThumbnails[(size_t) i],
                           prepared != nullptr ? prepared->stemThumbnails[(size_t) i] : juce::MemoryBlock(), f);
            if (i == 0)
                surface.waveformOverview.start (f);
        }
        stemStrip->gainKnob (i).setRange (-60.0, audioProcessor.getStemHeadroomDb (i), 0.1);
        stemStrip->gainKnob (i).setValue (0.0, juce::dontSendNotification);
        stemStrip->panKnob (i).setValue (0.0, juce::dontSendNotification);
    }
    for (int ch = 0; ch < TessikAudioProcessor::numChannels && ch < model.analysis.drumPaths.size(); ++ch)
        if (model.analysis.drumPaths[ch].isNotEmpty())
            fillThumbnail (*drumThumbnails[(size_t) ch],
                           prepared != nullptr ? prepared->drumThumbnails[(size_t) ch] : juce::MemoryBlock(),
                           juce::File (model.analysis.drumPaths[ch]));

    if (contents.hasStems)
        model.track.selectedAudioType = contents.audioType;

    const auto length =
        engine.getStemLengthSeconds (0) > 0.0 ? engine.getStemLengthSeconds (0) : stemThumbnails[0]->getTotalLength();
    if (length > 0.0)
    {
        model.timeline.visibleStart = 0.0;
        model.timeline.visibleEnd = juce::jmin (length, 25.0);
        model.timeline.trimStart = 0.0;
        model.timeline.trimEnd = length;
    }

    // Lane gates of a fresh track: Hi-Hats a little more open, the shaker muted.
    for (int ch = 0; ch < TessikAudioProcessor::numChannels; ++ch)
    {
        const auto channel = InstrumentTable::channelAt (ch);
        audioProcessor.setGateThreshold (ch, channel == DrumChannel::HiHats ? 0.04f : 0.05f);
        audioProcessor.setChannelGain (ch, 1.0f);
        audioProcessor.setChannelPan (ch, 0.0f);
        audioProcessor.setChannelMuteSolo (ch, channel == DrumChannel::Shaker, false);
        audioProcessor.setGateAttackRelease (ch, 2.0f, 50.0f);
    }

    // Grid of the new track, with the file's tempo, shift and pivot taken first.
    TrackFolder::applyGridStart (contents, model.analysis, engine);
    model.beatGrid.matchedBpmState = false;
    transportBar->matchButton().setButtonText ("Match");
    model.beatGrid.dynamicMode = isDynamicGridTheDefault();
    model.beatGrid.baseGridBpm = model.analysis.baseGridBpm;
    model.beatGrid.beatTimes = model.analysis.analysisGrid;
    model.beatGrid.staticBeatTimes = model.analysis.analysisGrid;
    setMetronomeOn (true);
    transportBar->setTempo (juce::jlimit (30.0, 240.0, model.analysis.detectedBpm));
    // With the length known the first view is set above; otherwise the waveform sets it when it
    // knows the length. A view restored after this load (a session's window and playhead) is
    // then not replaced by the whole track when the waveform arrives.
    model.initialViewPending = length <= 0.0;
    fillDrumEditorLanes();

    for (int i = 0; i < StemStrip::numStems; ++i)
        stemStrip->stemButton (i).setToggleState (true, juce::sendNotificationSync);
    pushStemMixerToProcessor();

    // The song is named after the song folder above the track folder.
    model.track.activeSongName = trackFolder.getParentDirectory().getFileName();
    headerBar.titleLabel().setText (cleanSongName (model.track.activeSongName), juce::dontSendNotification);

    model.setScreen (EditorScreen::results);
    if (extractorController != nullptr)
        extractorController->trackLoaded();
    if (withUserEdits)
        applyUserEditsObject (contents.analysis, true);
    model.setTab (EditorTab::aiSummary);
    audioProcessor.setDrumMode (false);
    model.hasUnsavedEdits = false;
    updateControlsForState();
    repaint();
    saveAppState();

    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    auto token = editorToken;
    LibraryBpm::updateLibraryBpm (trackFolder, tempoBoxValue(),
                                  [token, weak] (const juce::File&, double)
                                  {
                                      // The table's tempo column follows on the message thread while this editor lives.
                                      MessagePoster::postWhileAlive (token,
                                                                     [weak]
                                                                     {
                                                                         if (weak != nullptr)
                                                                             weak->refreshLibrary (false);
                                                                     });
                                  });
}
