// Opening a track folder of the library as the current session, and a source file for a
// new analysis. The headless half (reading, decoding, the analysis values) is TrackFolder;
// here the editor's views, thumbnails, lanes and the sample extractor follow it.
#include "editor/TessikAudioProcessorEditor.h"
#include "core/RegularFileInputSource.h"
#include "core/MessagePoster.h"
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
    // Nothing of the current session is touched before the folder is known to parse.
    const auto read = TrackFolder::read (trackFolder, libraryRoot());
    if (! read.ok)
    {
        warnCannotLoad (services.dialogs, read.errorTitle, read.errorMessage);
        return false;
    }

    const ScopedApplyingState applying (model.isApplyingState);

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

    const auto& contents = read.contents;
    ProcessorTrackEngine decodingEngine (audioProcessor);
    LoadedTrackEngine loadedEngine (audioProcessor);
    auto& engine = reuseEngineAudio ? static_cast<ProcessorTrackEngine&> (loadedEngine) : decodingEngine;
    if (! TrackFolder::apply (contents, model.analysis, engine))
    {
        warnCannotLoad (services.dialogs, TrackFolder::errorTitle, TrackFolder::audioFailedMessage);
        return false;
    }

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
    for (int i = 0; i < TessikAudioProcessor::numStems; ++i)
    {
        const juce::File f (i < stems.size() ? stems[i] : juce::String());
        if (stems[i].isNotEmpty() && f.existsAsFile())
        {
            stemThumbnails[(size_t) i]->setSource (new RegularFileInputSource (f));
            if (i == 0)
                surface.waveformOverview.start (f);
        }
        stemStrip->gainKnob (i).setRange (-60.0, audioProcessor.getStemHeadroomDb (i), 0.1);
        stemStrip->gainKnob (i).setValue (0.0, juce::dontSendNotification);
        stemStrip->panKnob (i).setValue (0.0, juce::dontSendNotification);
    }
    for (int ch = 0; ch < TessikAudioProcessor::numChannels && ch < model.analysis.drumPaths.size(); ++ch)
        if (model.analysis.drumPaths[ch].isNotEmpty())
            drumThumbnails[(size_t) ch]->setSource (
                new RegularFileInputSource (juce::File (model.analysis.drumPaths[ch])));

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

    // What the analysis lacks comes from the decoded channels.
    deriveLocalOnsets (model.analysis, engine);

    // Grid of the new track, with the file's tempo, shift and pivot taken first.
    TrackFolder::applyGridStart (contents, model.analysis, engine);
    matchedBpmState = false;
    transportBar->matchButton().setButtonText ("Match");
    dynamicMode = isDynamicGridTheDefault();
    baseGridBpm = model.analysis.baseGridBpm;
    beatTimes = model.analysis.analysisGrid;
    staticBeatTimes = model.analysis.analysisGrid;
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
    return true;
}
