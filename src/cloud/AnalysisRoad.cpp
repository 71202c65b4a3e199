/*
 * Runs a whole cloud analysis on the calling thread and returns once it has ended. run measures
 * the source, then an AnalysisSession decides the steps while the driver's lambdas run each upload
 * or poll job to its end and hand the reports back to it. The loop ticks the session until it
 * stops running; status texts and progress gather in the Outcome on the way. reactTo maps one
 * upload event to a status text and, where the event calls for it, an error or the start of
 * polling.
 */
#include "core/AudioFileHelpers.h"
#include "AnalysisRoad.h"
#include "AnalysisSession.h"
#include "core/AudioFileHelpers.h"
#include "PrivateTempFolders.h"
#include "SelectionLimits.h"
#include "StatusResultInterpreter.h"
#include <juce_audio_formats/juce_audio_formats.h>

AnalysisRoad::AnalysisRoad (Inputs in)
    : inputs (std::move (in))
{
}

AnalysisRoad::UploadReaction AnalysisRoad::reactTo (const UploadJobEvent& event)
{
    using Kind = UploadJobEvent::Kind;
    UploadReaction reaction;
    reaction.statusText = AnalysisUploadJob::statusTextFor (event.kind);

    // The processResult case with status 200 must stand before the general one, or a success would
    // be reported as an error.
    if (event.kind == Kind::ticketFailed)
        reaction.error = AnalysisErrors::ticketFailure (event.status);
    else if (event.kind == Kind::ticketIncomplete)
        reaction.error = AnalysisErrors::ticketIncomplete();
    else if (event.kind == Kind::uploadFailed)
        reaction.error = AnalysisErrors::uploadFailure (event.status);
    else if (event.kind == Kind::processResult && event.status == 200)
        reaction.startPolling = true;
    else if (event.kind == Kind::processResult)
        reaction.error = AnalysisErrors::processFailure (event.status);
    return reaction;
}

AnalysisRoad::Outcome AnalysisRoad::run (std::function<juce::int64()> clockMs)
{
    if (! clockMs)
        clockMs = [] { return juce::Time::currentTimeMillis(); };

    Outcome outcome;
    const auto& source = inputs.sourceFile;

    // Stays 0 when no reader can be made or the sample rate is not positive, and the session is
    // started with that 0.
    double fileSeconds = 0.0;
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        if (std::unique_ptr<juce::AudioFormatReader> reader{ createBoundedReader (formats, source) })
            if (reader->sampleRate > 0)
                fileSeconds = (double) reader->lengthInSamples / reader->sampleRate;
    }

    // The jobs run right here on the calling thread; their reports go straight back.
    AnalysisSession* session = nullptr;
    // The session is built from this driver, so the lambdas capture a pointer to it by reference.
    // It must be set before start is called.
    AnalysisSession::Driver driver;
    driver.launchUpload =
        [&session] (const AnalysisUploadJob::Inputs& in, AnalysisJobTokenPtr token, long long generation)
    {
        AnalysisUploadJob (in, token, generation,
                           [&session, generation] (const UploadJobEvent& e) { session->onUploadEvent (generation, e); })
            .run();
    };
    driver.launchPoll =
        [&session, &outcome] (const StatusPollJob::Inputs& in, AnalysisJobTokenPtr token, long long generation)
    {
        StatusPollJob (in, token, generation,
                       [&session, &outcome, generation] (const StatusPollResult& r)
                       {
                           // The result goes in first, because the progress read next is that of
                           // this poll.
                           session->onPollResult (generation, r);
                           if (session->didLastPollReportProgress())
                               outcome.progress.add (session->getProgress());
                       })
            .run();
    };

    AnalysisSession road (driver);
    session = &road;
    road.onChange = [&]
    {
        // Equal texts in a row are kept once; a text that returns after a different one is added
        // again.
        const auto& text = road.getStatusText();
        if (text.isNotEmpty()
            && (outcome.statusTexts.isEmpty() || outcome.statusTexts[outcome.statusTexts.size() - 1] != text))
            outcome.statusTexts.add (text);
    };

    road.start (inputs, fileSeconds, clockMs());

    while (road.isRunning())
    {
        // This wait is real time even when the caller supplies its own clockMs.
        if (road.getState() == AnalysisSession::State::polling)
            juce::Thread::sleep (inputs.service.timeouts.pollIntervalMs);
        road.tick (clockMs());
    }

    outcome.error = road.getError();
    // The error is copied in either case; folder and song name are filled only after a finished
    // run.
    if (road.getState() == AnalysisSession::State::finished)
    {
        outcome.trackFolder = road.getTrackFolder();
        outcome.songName = road.getSongName();
    }
    return outcome;
}
