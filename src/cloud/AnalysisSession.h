#pragma once

#include "AnalysisError.h"
#include "AnalysisJobToken.h"
#include "AnalysisUploadJob.h"
#include "StatusPollJob.h"
#include <functional>
#include <optional>

// One analysis from the start to its result or its error, as a state machine that the
// editor (from its messages and its 60 Hz timer) and the command-line tool (from a plain
// loop) both drive, so the road is written once. The session starts no thread: its driver
// runs the jobs and hands their reports back, on one thread, with the generation the job
// was started with. Reports of an older generation are ignored.
class AnalysisSession
{
public:
    struct Inputs
    {
        juce::File sourceFile;
        juce::String mode = "FULL_MIX";
        double trimStart = 0.0, trimEnd = 0.0;
        ServiceConfig service;
        juce::File libraryRoot;
    };

    // How the driver runs the jobs: on a worker thread (the editor) or right away (the
    // command line). Either way the job's reports come back through onUploadEvent and
    // onPollResult.
    struct Driver
    {
        std::function<void (const AnalysisUploadJob::Inputs&, AnalysisJobTokenPtr, long long generation)> launchUpload;
        std::function<void (const StatusPollJob::Inputs&, AnalysisJobTokenPtr, long long generation)> launchPoll;
    };

    enum class State
    {
        idle,
        uploading,
        polling,
        finished,
        failed
    };

    AnalysisSession (Driver driver, AnalysisJobTokenPtr token = std::make_shared<AnalysisJobToken>());
    ~AnalysisSession();

    // Checks the selection against the file (fileSeconds: its length, 0 when unreadable) and
    // the limits, then starts the upload job. On a rejected selection the error is returned
    // and reported (state failed); nothing is sent.
    std::optional<AnalysisError> start (const Inputs& inputs, double fileSeconds, juce::int64 nowMs);

    void onUploadEvent (long long generation, const UploadJobEvent& event);
    void onPollResult (long long generation, const StatusPollResult& result);

    // The timer: while polling, one status poll at a time about every poll interval, and the
    // time-out error once polling has run longer than the service's limit.
    void tick (juce::int64 nowMs);

    // Ends the analysis with an error: running jobs go stale, the upload copy is deleted.
    void fail (const AnalysisError& error);

    // Ends the analysis without a report (a new file, a reset, the editor closing).
    void cancel();

    State getState() const noexcept { return state; }
    bool isRunning() const noexcept { return state == State::uploading || state == State::polling; }
    bool isPollInFlight() const noexcept { return pollInFlight; }
    long long getGeneration() const noexcept { return token->current(); }
    const AnalysisJobTokenPtr& getToken() const noexcept { return token; }

    const juce::String& getStatusText() const noexcept { return statusText; }
    float getProgress() const noexcept { return progress; }                 // -1 = no job
    const juce::String& getSongName() const noexcept { return songName; }   // the service's name
    const std::optional<AnalysisError>& getError() const noexcept { return error; }
    const juce::File& getTrackFolder() const noexcept { return trackFolder; }
    const juce::String& getUploadedPath() const noexcept { return uploadedPath; }

    // Whether the last status poll reported progress (the service's own value, even when it
    // equals the one before).
    bool didLastPollReportProgress() const noexcept { return lastPollReportedProgress; }

    // Called on every change of state, status text or progress.
    std::function<void()> onChange;

private:
    void deleteOwnUpload();
    void changed();

    Driver driver;
    AnalysisJobTokenPtr token;
    Inputs inputs;
    State state = State::idle;
    juce::String statusText, songName, uploadedPath;
    float progress = -1.0f;
    std::optional<AnalysisError> error;
    juce::File trackFolder;
    bool pollInFlight = false, lastPollReportedProgress = false;
    int pollFailures = 0;
    juce::int64 pollStartMs = 0, lastPollMs = 0;
};
