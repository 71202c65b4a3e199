#include "core/AudioFileHelpers.h"
#include "AnalysisRoad.h"
#include "PrivateTempFolders.h"
#include "SelectionLimits.h"
#include "StatusResultInterpreter.h"
#include <juce_audio_formats/juce_audio_formats.h>

AnalysisRoad::AnalysisRoad (Inputs in) : inputs (std::move (in)) {}

AnalysisRoad::UploadReaction AnalysisRoad::reactTo (const UploadJobEvent& event)
{
    using Kind = UploadJobEvent::Kind;
    UploadReaction reaction;
    reaction.statusText = AnalysisUploadJob::statusTextFor (event.kind);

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

    // Selection limits, with the size estimate over the file's own length.
    double totalSeconds = 0.0;
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        if (std::unique_ptr<juce::AudioFormatReader> reader { createBoundedReader (formats, source) })
            if (reader->sampleRate > 0)
                totalSeconds = (double) reader->lengthInSamples / reader->sampleRate;
    }
    if (auto error = SelectionLimits::checkAgainstFile (inputs.trimStart, inputs.trimEnd, totalSeconds,
                                                        source.getFileName()))
    {
        outcome.error = error;
        return outcome;
    }
    std::optional<juce::int64> bytes;
    if (source.existsAsFile())
        bytes = source.getSize();
    if (auto error = SelectionLimits::check (inputs.trimStart, inputs.trimEnd, bytes, totalSeconds))
    {
        outcome.error = error;
        return outcome;
    }

    auto token = std::make_shared<AnalysisJobToken>();
    const auto generation = token->advance();

    outcome.statusTexts.add ("Connecting to Server...");
    juce::String songName = source.getFileNameWithoutExtension();
    juce::String uploadedPath;
    bool polling = false;

    AnalysisUploadJob::Inputs uploadInputs { source.getFullPathName(), inputs.mode, inputs.service,
                                             inputs.trimStart, inputs.trimEnd, {} };
    AnalysisUploadJob upload (uploadInputs, token, generation, [&] (const UploadJobEvent& event)
    {
        if (outcome.error)
            return;
        const auto reaction = reactTo (event);
        if (reaction.statusText.isNotEmpty())
            outcome.statusTexts.add (reaction.statusText);
        if (event.kind == UploadJobEvent::Kind::songName)
            songName = event.text;
        if (event.kind == UploadJobEvent::Kind::uploadStarted)
            uploadedPath = event.text;
        if (event.kind == UploadJobEvent::Kind::processResult && event.text.isNotEmpty())
            songName = event.text;
        if (reaction.error)
            outcome.error = reaction.error;
        polling = reaction.startPolling;
    });
    upload.run();

    const auto deleteOwnUpload = [&]
    {
        if (uploadedPath.isNotEmpty() && PrivateTempFolders::isOwnCacheFile (juce::File (uploadedPath)))
            juce::File (uploadedPath).deleteFile();
    };

    if (outcome.error || ! polling)
    {
        deleteOwnUpload();
        if (! outcome.error)
            outcome.error = AnalysisErrors::processFailure (0);
        return outcome;
    }

    const auto& timeouts = inputs.service.timeouts;
    const auto pollStart = clockMs();
    int failures = 0;

    for (;;)
    {
        if (StatusResultInterpreter::pollingTimedOut (pollStart, clockMs(), timeouts.pollLimitMs))
        {
            outcome.error = AnalysisErrors::pollTimeLimit();
            break;
        }

        juce::Thread::sleep (timeouts.pollIntervalMs);

        StatusPollResult result;
        StatusPollJob poll ({ inputs.service, songName, inputs.libraryRoot, source.getFullPathName(), uploadedPath },
                            token, generation, [&result] (const StatusPollResult& r) { result = r; });
        poll.run();

        const auto decision = StatusResultInterpreter::interpret (result, failures, timeouts.pollFailureLimit);
        if (decision.action == StatusDecision::Action::showProgress || decision.action == StatusDecision::Action::loadResult)
        {
            outcome.progress.add (decision.progress);
            if (decision.statusText.isNotEmpty())
                outcome.statusTexts.add (decision.statusText);
        }

        if (decision.action == StatusDecision::Action::report)
        {
            outcome.error = decision.error;
            break;
        }
        if (decision.action == StatusDecision::Action::loadResult)
        {
            outcome.trackFolder = result.trackFolder;
            outcome.songName = StatusResultInterpreter::songTitle (result.trackFolder, songName);
            uploadedPath = {};
            break;
        }
    }

    deleteOwnUpload();
    return outcome;
}
