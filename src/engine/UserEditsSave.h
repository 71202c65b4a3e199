#pragma once

#include <juce_core/juce_core.h>

// Result of merging the user edits into a track's analysis_data.json.
struct UserEditsSaveResult
{
    bool saved = false;
    // Set when the editor must show the failure (title "Save Failed"); the unsaved flag
    // stays set whenever saved is false.
    juce::String failureTitle;
    juce::String failureMessage;
};

// One read-modify-write of projectFolder/analysis_data.json under the analysis-file lock:
// every top-level property of userEdits replaces the file's property of the same name (or
// is appended), every other key keeps its value and position, library_bpm becomes the
// rounded tempo box value, and the file is replaced whole through a temporary sibling.
// An empty projectFolder (no track) fails without a message; any other failure
// (missing, unreadable or unparseable file, unwritable folder, the track held by another
// process's writer for the whole lock time-out) carries "Save Failed".
UserEditsSaveResult saveEditsToAnalysisFile (const juce::File& projectFolder, const juce::var& userEdits,
                                             double tempoBoxValue);
