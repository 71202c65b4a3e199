/*
 * Moves one analysis from idle through uploading and polling to finished or failed, driven
 * entirely by outside calls. start launches the upload job, onUploadEvent switches to polling when
 * the reaction asks for it, tick launches the polls and onPollResult acts on their answers. The
 * shared token holds the current generation: finishing, failing and cancelling all advance it, so
 * a late report no longer matches and is dropped.
 */
#include "AnalysisSession.h"
#include "AnalysisRoad.h"
#include "PrivateTempFolders.h"
#include "SelectionLimits.h"
#include "StatusResultInterpreter.h"

AnalysisSession::AnalysisSession (Driver d, AnalysisJobTokenPtr t)
    : driver (std::move (d))
    , token (std::move (t))
{
}

AnalysisSession::~AnalysisSession()
{
    // Jobs share the token and may outlive the session; advancing it tells them that nobody waits
    // for their result.
    token->advance();
}

void AnalysisSession::changed()
{
    if (onChange)
        onChange();
}

std::optional<AnalysisError> AnalysisSession::start (const Inputs& in, double fileSeconds, juce::int64 nowMs)
{
    // Runs before the fields are overwritten, because it still needs the previous uploadedPath to
    // delete that copy.
    cancel();
    inputs = in;
    error.reset();
    trackFolder = juce::File();
    PrivateTempFolders::removeStaleCacheFiles();

    const auto& source = inputs.sourceFile;
    auto rejected =
        SelectionLimits::checkAgainstFile (inputs.trimStart, inputs.trimEnd, fileSeconds, source.getFileName());
    // A missing file leaves the size empty instead of 0, so the limit check can tell the two
    // apart.
    if (! rejected)
    {
        std::optional<juce::int64> bytes;
        if (source.existsAsFile())
            bytes = source.getSize();
        rejected = SelectionLimits::check (inputs.trimStart, inputs.trimEnd, bytes, fileSeconds);
    }
    if (rejected)
    {
        fail (*rejected);
        return rejected;
    }

    const auto generation = token->advance();
    state = State::uploading;
    statusText = "Connecting to Server...";
    progress = 0.0f;
    songName = source.getFileNameWithoutExtension();
    pollInFlight = false;
    pollFailures = 0;
    pollStartMs = 0;
    lastPollMs = nowMs;
    changed();

    // Launched last: a driver that runs the job right away calls onUploadEvent from inside this
    // call, and its events are dropped unless state is already uploading.
    if (driver.launchUpload)
        driver.launchUpload (
            { source.getFullPathName(), inputs.mode, inputs.service, inputs.trimStart, inputs.trimEnd, {} }, token,
            generation);
    return std::nullopt;
}

void AnalysisSession::onUploadEvent (long long generation, const UploadJobEvent& event)
{
    if (token->isStale (generation) || state != State::uploading)
        return;

    const auto reaction = AnalysisRoad::reactTo (event);
    if (reaction.statusText.isNotEmpty())
        statusText = reaction.statusText;
    // An empty name in the process answer keeps the one reported earlier from the ticket.
    if (event.kind == UploadJobEvent::Kind::songName
        || (event.kind == UploadJobEvent::Kind::processResult && event.text.isNotEmpty()))
        songName = event.text;
    // Kept so that fail or cancel can delete the copy, and handed to each poll.
    if (event.kind == UploadJobEvent::Kind::uploadStarted)
        uploadedPath = event.text;

    if (reaction.error)
        return fail (*reaction.error);

    if (reaction.startPolling)
    {
        state = State::polling;
        pollStartMs = 0;   // the first tick starts the clock
        // Measured against wall-clock time, 0 lies so far back that the first tick polls without
        // waiting an interval.
        lastPollMs = 0;
    }
    changed();
}

void AnalysisSession::tick (juce::int64 nowMs)
{
    if (state != State::polling)
        return;

    if (pollStartMs == 0)
        pollStartMs = nowMs;
    // Checked before the in-flight test, so a poll that hangs cannot hold off the time-out.
    if (StatusResultInterpreter::pollingTimedOut (pollStartMs, nowMs, inputs.service.timeouts.pollLimitMs))
        return fail (AnalysisErrors::pollTimeLimit());

    // The interval counts from launch to launch: with 2000 ms, a poll launched at 10000 lets the
    // next one go at 12000, or later if its answer is still out.
    if (pollInFlight || nowMs - lastPollMs < inputs.service.timeouts.pollIntervalMs)
        return;

    // Set before the launch, since a driver that polls right away clears the flag inside the call;
    // setting it afterwards would leave it true and stop polling.
    pollInFlight = true;
    lastPollMs = nowMs;
    if (driver.launchPoll)
        driver.launchPoll (
            { inputs.service, songName, inputs.libraryRoot, inputs.sourceFile.getFullPathName(), uploadedPath }, token,
            token->current());
}

void AnalysisSession::onPollResult (long long generation, const StatusPollResult& result)
{
    // Cleared ahead of the guard, so an ignored report also counts as one without progress.
    lastPollReportedProgress = false;
    if (token->isStale (generation) || state != State::polling)
        return;
    pollInFlight = false;

    const auto decision =
        StatusResultInterpreter::interpret (result, pollFailures, inputs.service.timeouts.pollFailureLimit);
    switch (decision.action)
    {
        case StatusDecision::Action::keepPolling: return;
        case StatusDecision::Action::report: return fail (*decision.error);
        case StatusDecision::Action::showProgress:
            lastPollReportedProgress = true;
            progress = decision.progress;
            if (decision.statusText.isNotEmpty())
                statusText = decision.statusText;
            break;
        case StatusDecision::Action::loadResult:
            lastPollReportedProgress = true;
            progress = decision.progress;
            if (decision.statusText.isNotEmpty())
                statusText = decision.statusText;
            trackFolder = result.trackFolder;
            songName = StatusResultInterpreter::songTitle (result.trackFolder, songName);
            uploadedPath = {};   // the upload copy now lives in the track folder
            // Nothing from this run may report after the result is in.
            token->advance();
            state = State::finished;
            break;
    }
    changed();
}

void AnalysisSession::deleteOwnUpload()
{
    // The user's own file (uploaded whole when compression failed) is never deleted.
    if (uploadedPath.isNotEmpty() && PrivateTempFolders::isOwnCacheFile (juce::File (uploadedPath)))
        juce::File (uploadedPath).deleteFile();
    uploadedPath = {};
}

// songName and trackFolder keep their values; only the job's own state is reset.
void AnalysisSession::fail (const AnalysisError& e)
{
    token->advance();
    deleteOwnUpload();
    error = e;
    state = State::failed;
    statusText = {};
    progress = -1.0f;
    pollInFlight = false;
    pollFailures = 0;
    pollStartMs = 0;
    changed();
}

void AnalysisSession::cancel()
{
    // Finished and failed count as active here, so leaving them is announced too. The last error
    // stays readable until the next start.
    const bool wasActive = state != State::idle;
    token->advance();
    deleteOwnUpload();
    state = State::idle;
    statusText = {};
    progress = -1.0f;
    pollInFlight = false;
    pollFailures = 0;
    pollStartMs = 0;
    if (wasActive)
        changed();
}
