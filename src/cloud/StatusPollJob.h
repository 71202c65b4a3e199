#pragma once

#include "AnalysisJobToken.h"
#include "ServiceConfig.h"
#include <library/AudioTags.h>
#include <functional>

// What one status poll found. Posted once per poll that was not stale.
struct StatusPollResult
{
    int status = 0;           // HTTP status of the status request, 0 = no answer
    juce::String body;        // the status answer (empty without a stream)
    bool done = false;        // the answer said progress >= 1
    bool extracted = false;   // the result archive is now a track folder of the library
    juce::String errorCode;   // to report when done but not extracted
    juce::String errorMessage;
    juce::File trackFolder;   // the extracted track folder
};

// Asks the service for the state of the song; once it is complete, downloads the
// result archive, extracts it safely into the library and completes the track folder.
class StatusPollJob
{
public:
    struct Inputs
    {
        ServiceConfig service;
        juce::String songName;
        juce::File libraryRoot;
        juce::String sourcePath;
        juce::String uploadedPath;
    };

    using Poster = std::function<void (const StatusPollResult&)>;

    StatusPollJob (Inputs inputs, AnalysisJobTokenPtr token, long long generation, Poster poster);

    void run();

    // Completes a freshly extracted track folder: the uploaded FLAC under the source's
    // name, the cover, artist and album from the source's tags in analysis_data.json,
    // and the waveform image.
    static void completeTrackFolder (const juce::File& trackFolder, const juce::File& sourceFile,
                                     const juce::File& uploadedFile);

    // Sets artist and album (the date when there is no album) and rewrites the file
    // only when something was set.
    static void writeTagsInto (const juce::File& dataFile, juce::var& data, const AudioTags& tags);

private:
    bool isStale() const;

    Inputs inputs;
    AnalysisJobTokenPtr token;
    long long generation;
    Poster poster;
};
