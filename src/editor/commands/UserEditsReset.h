#pragma once

#include <juce_core/juce_core.h>

// "Reset All Changes" on disk: removes the user-edit keys from a track's
// analysis_data.json under the analysis-file lock and replaces the file whole, so a save or
// a library tempo write running at the same time never interleaves with it and the
// analysis's own keys are kept.
namespace UserEditsReset
{
const juce::StringArray& userEditKeys();

enum class Result
{
    removed,
    nothingToRemove,
    fileUnusable,
    writeFailed
};

Result removeUserEdits (const juce::File& projectFolder);
}
