#pragma once

#include <juce_core/juce_core.h>

// Which way a saved session comes back when the editor restores it.
enum class SessionRestorePath
{
    metronomeOnly,   // welcome, analysing, or nothing left to show: only the metronome level
    warmResults,     // results view on a processor that still holds this session's track
    coldResults,     // results view: reload the track folder, then apply the session's edits
    sourceFile,      // view states 1 and 2: the chosen source file again
};

struct SessionRestoreInputs
{
    int appState = 0;
    juce::File sessionProjectFolder;   // project_folder of the session
    juce::File sessionSourceFile;      // loaded_file_path of the session
    bool processorHasAudio = false;    // referenceAudio has samples or bestSamples not empty
    juce::File processorTrackFolder;   // the track folder the processor's audio came from
    juce::File processorSourceFile;    // the source file the processor decoded (view states 1, 2)
};

struct SessionRestorePlan
{
    SessionRestorePath path = SessionRestorePath::metronomeOnly;
    // View states 1 and 2: the processor already holds the source, so it is not decoded again.
    bool sourceAlreadyLoaded = false;
};

// The warm path is taken only when the processor's audio belongs to the session's own track
// folder; audio of any other track (or of none) makes the restore cold, so a session never
// shows one track's edits over another track's audio.
SessionRestorePlan planSessionRestore (const SessionRestoreInputs& in);
