#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// "Clear Temp Cache": deletes the program's temporary folders (the sample and pattern
// export folders and the upload cache) below each given root. A folder counts as cleared
// only when it is gone afterwards; one that is still there counts as failed.
namespace TempCacheCleaner
{
const juce::StringArray& folderNames();

struct Result
{
    int cleared = 0;
    int failed = 0;
    juce::StringArray failedPaths;

    // "Temporary cache cleared", "Cache already clean", or the failure.
    juce::String statusText() const;
    bool isFailure() const noexcept { return failed > 0; }
};

// Removes one folder (a link as a link); the default deletes it with all inside.
using Deleter = std::function<void (const juce::File& folder)>;
void deleteFolder (const juce::File& folder);

Result clear (const juce::Array<juce::File>& roots, const Deleter& deleter = deleteFolder);
}
