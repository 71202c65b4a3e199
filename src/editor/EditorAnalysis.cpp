// The analysis road in the editor. The steps themselves (selection check, upload, polling,
// the service's answers and errors) live in AnalysisSession, which the command-line tool
// drives as well; the editor runs its jobs on cloud workers, hands their posted reports back
// to it, ticks it from the timer and shows what it reports.
#include "editor/TessikAudioProcessorEditor.h"
#include "cloud/CloudJobGroup.h"
#include "cloud/AnalysisJobToken.h"
#include "core/MessagePoster.h"
#include "core/AudioFileHelpers.h"
#include "core/LibraryLocation.h"

namespace
{
using EditorRef = juce::Component::SafePointer<TessikAudioProcessorEditor>;

// After every step of the session: a failure is shown, a finished analysis is loaded. The
// session then goes back to idle, so each outcome is handled once.
void settleAnalysis (TessikAudioProcessorEditor& editor)
{
    auto& session = *editor.getAnalysisSession();
    if (session.getState() == AnalysisSession::State::failed && session.getError().has_value())
    {
        const auto error = *session.getError();
        session.cancel();
        editor.reportAnalysisError (error);
    }
    else if (session.getState() == AnalysisSession::State::finished)
    {
        const auto folder = session.getTrackFolder();
        const auto name = session.getSongName();
        session.cancel();
        editor.applyAnalysisResult (folder, name);
    }
}

// A worker's report comes back here on the message thread, with the generation the worker
// was started with: the session ignores it once that generation has passed, and nothing runs
// once the editor has gone.
template<typename Report>
std::function<void (const Report&)> reportPoster (const AnalysisJobTokenPtr& token, long long generation,
                                                  EditorRef weak,
                                                  void (AnalysisSession::*deliver) (long long, const Report&))
{
    return MessagePoster::forGeneration<Report> (token, generation,
                                                 [weak, generation, deliver] (const Report& report)
                                                 {
                                                     if (weak == nullptr || weak->getAnalysisSession() == nullptr)
                                                         return;
                                                     ((*weak->getAnalysisSession()).*deliver) (generation, report);
                                                     settleAnalysis (*weak);
                                                 });
}
}

bool TessikAudioProcessorEditor::isAnalysisRunning() const noexcept
{
    return analysisSession != nullptr && analysisSession->isRunning();
}

float TessikAudioProcessorEditor::reportedAnalysisProgress() const noexcept
{
    return analysisSession != nullptr ? analysisSession->getProgress() : -1.0f;
}

void TessikAudioProcessorEditor::startAnalysis()
{
    if (analysisSession == nullptr || isAnalysisRunning())
        return;
    if (! model.track.loadedFile.existsAsFile())
    {
        reportAnalysisError (AnalysisErrors::unreadableSource (model.track.loadedFile.getFileName()));
        return;
    }
    launchAnalysisJob();
}

void TessikAudioProcessorEditor::launchAnalysisJob()
{
    // The job state of a new analysis.
    displayedProgress = 0.0f;
    analysisStartMs = services.clock.nowMs();
    tempUploadFile = juce::File();

    if (regionPreview.active)
        endRegionAudition();
    model.setScreen (EditorScreen::analysing);
    updateControlsForState();
    repaint();

    double fileSeconds = 0.0;
    if (std::unique_ptr<juce::AudioFormatReader> reader{ createBoundedReader (formatManager, model.track.loadedFile) })
        if (reader->sampleRate > 0.0)
            fileSeconds = (double) reader->lengthInSamples / reader->sampleRate;

    const auto root = LibraryLocation::ensureLibraryFolders();

    AnalysisSession::Inputs inputs;
    inputs.sourceFile = model.track.loadedFile;
    inputs.mode = model.track.selectedAudioType == "DRUMS_ONLY" ? "DRUMS_ONLY" : "FULL_MIX";
    inputs.trimStart = model.timeline.trimStart;
    inputs.trimEnd = model.timeline.trimEnd;
    inputs.service = service;
    inputs.libraryRoot = root;

    analysisSession->start (inputs, fileSeconds, (juce::int64) services.clock.nowMs());
    settleAnalysis (*this);
}

void TessikAudioProcessorEditor::tickAnalysis()
{
    if (! isAnalysisRunning())
        return;
    analysisSession->tick ((juce::int64) services.clock.nowMs());
    settleAnalysis (*this);
}

void TessikAudioProcessorEditor::reportAnalysisError (const AnalysisError& error)
{
    // A running job ends first; its later reports are stale.
    if (isAnalysisRunning())
    {
        analysisSession->fail (error);
        settleAnalysis (*this);
        return;
    }

    tempUploadFile = juce::File();
    if (model.getScreen() == EditorScreen::analysing)
        model.setScreen (model.track.loadedFile.existsAsFile() ? EditorScreen::modeChosen : EditorScreen::drop);
    updateControlsForState();
    repaint();

    // The native alert, then the error overlay.
    showAnalysisError (error.code, error.title, error.message);
}

void TessikAudioProcessorEditor::cancelAnalysis()
{
    if (analysisSession == nullptr)
        return;
    const bool wasRunning = analysisSession->isRunning();
    analysisSession->cancel();
    tempUploadFile = juce::File();
    if (wasRunning && model.getScreen() == EditorScreen::analysing)
    {
        model.setScreen (model.track.loadedFile.existsAsFile() ? EditorScreen::modeChosen : EditorScreen::drop);
        updateControlsForState();
        repaint();
    }
}

void TessikAudioProcessorEditor::applyAnalysisResult (const juce::File& trackFolder, const juce::String& songName)
{
    tempUploadFile = juce::File();

    // The library tables list the new track (the index keeps the scan quick).
    refreshLibrary (false);

    // The downloaded folder is loaded as any track of the library, without user edits (a
    // fresh analysis has none).
    if (! loadTrackFolder (trackFolder, false))
    {
        model.setScreen (model.track.loadedFile.existsAsFile() ? EditorScreen::modeChosen : EditorScreen::drop);
        updateControlsForState();
        return;
    }
    if (model.track.activeSongName.isEmpty() && songName.isNotEmpty())
        model.track.activeSongName = songName;
}

namespace
{
AnalysisSession::Driver makeDriver (TessikAudioProcessorEditor& editor)
{
    EditorRef weak (&editor);
    AnalysisSession::Driver driver;
    driver.launchUpload = [weak] (const AnalysisUploadJob::Inputs& in, AnalysisJobTokenPtr token, long long generation)
    {
        auto poster = reportPoster<UploadJobEvent> (token, generation, weak, &AnalysisSession::onUploadEvent);
        const bool started = CloudJobGroup::shared().launch (
            [in, token, generation, poster] { AnalysisUploadJob (in, token, generation, poster).run(); });
        if (! started)
            MessagePoster::post (token, generation,
                                 [weak]
                                 {
                                     if (weak != nullptr)
                                         weak->reportAnalysisError (AnalysisErrors::ticketFailure (0));
                                 });
    };
    driver.launchPoll = [weak] (const StatusPollJob::Inputs& in, AnalysisJobTokenPtr token, long long generation)
    {
        auto poster = reportPoster<StatusPollResult> (token, generation, weak, &AnalysisSession::onPollResult);
        CloudJobGroup::shared().launch ([in, token, generation, poster]
                                        { StatusPollJob (in, token, generation, poster).run(); });
    };
    return driver;
}
}

void TessikAudioProcessorEditor::wireTrackRoad()
{
    analysisSession = std::make_unique<AnalysisSession> (makeDriver (*this));
    analysisSession->onChange = [this]
    {
        const auto uploaded = analysisSession->getUploadedPath();
        tempUploadFile = uploaded.isNotEmpty() ? juce::File (uploaded) : juce::File();
        if (model.getScreen() == EditorScreen::analysing)
            repaint();
    };

    wireDrumEditor();
    wireExtractor();
}

void TessikAudioProcessorEditor::unwireTrackRoad()
{
    // Jobs still running go stale and post nothing that reaches this editor; the cloud
    // group joins them when the program or the module ends.
    if (analysisSession != nullptr)
    {
        analysisSession->onChange = nullptr;
        analysisSession->cancel();
    }
    editorToken->markGone();
    unwireExtractor();
    unwireDrumEditor();
}
