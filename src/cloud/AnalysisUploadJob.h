#pragma once

#include "AnalysisJobToken.h"
#include "ServiceConfig.h"
#include <functional>

// What the upload job reports, in the order it happens.
struct UploadJobEvent
{
    enum class Kind
    {
        ticketRequested,
        ticketFailed,   // status
        ticketIncomplete,
        songName,   // text = song name
        compressionStarted,
        uploadStarted,   // text = path of the uploaded file
        uploadFailed,    // status
        processRequested,
        processResult   // status, text = song name from the answer (may be empty)
    };

    UploadJobEvent() = default;
    UploadJobEvent (Kind k, int s = 0, juce::String t = {})
        : kind (k)
        , status (s)
        , text (std::move (t))
    {
    }

    Kind kind = Kind::ticketRequested;
    int status = 0;
    juce::String text;
};

// Asks for an upload ticket, compresses the selection to FLAC in the cache folder,
// uploads it to the ticket's address and asks the service to process it. It owns
// copies of its inputs and reports only through its poster.
class AnalysisUploadJob
{
public:
    struct Inputs
    {
        juce::String sourcePath;
        juce::String mode;   // "FULL_MIX" or "DRUMS_ONLY"
        ServiceConfig service;
        double trimStart = 0.0, trimEnd = 0.0;
        juce::File cacheFile;   // where the FLAC goes; File() = a new file in the cache folder
    };

    using Poster = std::function<void (const UploadJobEvent&)>;

    AnalysisUploadJob (Inputs inputs, AnalysisJobTokenPtr token, long long generation, Poster poster);

    // The job body; returns when the job has ended.
    void run();

    // The status texts of the progress screen for the events that carry one.
    static juce::String statusTextFor (UploadJobEvent::Kind kind);

private:
    bool isStale() const;

    Inputs inputs;
    AnalysisJobTokenPtr token;
    long long generation;
    Poster poster;
};
